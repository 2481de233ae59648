// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string_view>

#include "console/Keyboard.h"
#include "tune/VirtualClock.h"

namespace testkit {

// A key that the player presses at a given tick of the virtual clock.
struct TimedKey {
    std::uint64_t tick;
    console::Key key;
};

// Keys typed at given ticks. Waiting for a key lets virtual time pass until the next one is
// typed; when the script runs out, input ends (InputEnded), which ends a scripted game.
class ScriptedKeyboard final : public console::Keyboard {
  public:
    explicit ScriptedKeyboard(tune::VirtualClock& clock) : clock_(clock) {}
    ScriptedKeyboard(tune::VirtualClock& clock, std::initializer_list<TimedKey> keys)
        : clock_(clock), keys_(keys) {}

    // Types `key` at tick `tick` (ticks must not decrease along the script).
    void at(std::uint64_t tick, console::Key key) { keys_.push_back({tick, key}); }
    // Types each character of an ASCII text at tick `tick`, in order.
    void typeAt(std::uint64_t tick, std::string_view ascii) {
        for (const char c : ascii) at(tick, console::Key::character(static_cast<unsigned char>(c)));
    }
    // Types after everything scripted so far (or now): the common "then press" step.
    void then(console::Key key) { at(keys_.empty() ? clock_.now() : keys_.back().tick, key); }
    void then(std::string_view ascii) {
        for (const char c : ascii) then(console::Key::character(static_cast<unsigned char>(c)));
    }

    [[nodiscard]] std::size_t remaining() const { return keys_.size(); }

    console::Key poll() override {
        if (keys_.empty() || keys_.front().tick > clock_.now()) return {};
        return take();
    }
    console::Key wait() override {
        if (keys_.empty()) throw console::InputEnded();
        clock_.advanceTo(keys_.front().tick);
        return take();
    }

  private:
    console::Key take() {
        const console::Key key = keys_.front().key;
        keys_.pop_front();
        return key;
    }

    tune::VirtualClock& clock_;
    std::deque<TimedKey> keys_;
};

}  // namespace testkit
