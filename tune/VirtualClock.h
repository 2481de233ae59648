// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "tune/PlayerClock.h"

namespace tune {

// A clock in which time passes only when someone waits: playNotation's waits and scripted key
// waits advance it tick by tick, running the player's ticks on the caller's thread.
class VirtualClock final : public PlayerClock {
  public:
    void start(TickHandler& handler) override;
    void waitForTick(std::unique_lock<std::mutex>& lock, std::condition_variable& changed) override;
    void stop() override { handler_ = nullptr; }

    // Ticks elapsed since the clock was made; it counts while the player is idle too.
    [[nodiscard]] std::uint64_t now() const { return now_; }
    // True while the player plays (its ticks are being run).
    [[nodiscard]] bool running() const { return handler_ != nullptr; }
    // Lets time pass up to tick `t` (nothing if `t` is not later than now()).
    void advanceTo(std::uint64_t t);
    void advanceBy(std::uint64_t ticks) { advanceTo(now_ + ticks); }

  private:
    void advanceOne();

    std::uint64_t now_ = 0;
    TickHandler* handler_ = nullptr;
};

}  // namespace tune
