// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>

#include "console/Keyboard.h"

namespace console {

// Keys that are all waiting from the start; when they run out, input has ended.
class QueuedKeyboard final : public Keyboard {
  public:
    QueuedKeyboard() = default;
    QueuedKeyboard(std::initializer_list<Key> keys) : keys_(keys) {}

    void push(Key key) { keys_.push_back(key); }
    [[nodiscard]] std::size_t waiting() const { return keys_.size(); }

    Key poll() override { return keys_.empty() ? Key{} : take(); }
    Key wait() override {
        if (keys_.empty()) throw InputEnded();
        return take();
    }

  private:
    Key take() {
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    std::deque<Key> keys_;
};

}  // namespace console
