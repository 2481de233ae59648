// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tune {

// What the clock drives once per tick.
class TickHandler {
  public:
    virtual ~TickHandler() = default;
    // Performs the tick numbered `tick` (counted from the clock's own start); returns false once
    // the player has gone idle, which stops the clock until the next start().
    virtual bool tick(std::uint64_t tick) = 0;
    // How many of the next ticks will only count down, with nothing anyone can observe: a real
    // clock may sleep through them and run them just before the one after.
    [[nodiscard]] virtual std::uint64_t quietTicks() const { return 0; }
};

// The player's clock: 582.6 ticks per second. A real clock ticks on its own thread; a virtual
// clock ticks only when a waiting caller lets time pass, so tests run every timing rule to the
// tick without sleeping.
class PlayerClock {
  public:
    virtual ~PlayerClock() = default;
    // Starts ticking if stopped; the first tick comes one tick period after the call (on a real
    // clock, on the next tick of its fixed grid, at most one period after the call).
    virtual void start(TickHandler& handler) = 0;
    // Called by a caller that waits, holding `lock` on the state that tick() changes; returns
    // after time has passed (at least one tick, or a wakeup on `changed`). The caller rechecks.
    virtual void waitForTick(std::unique_lock<std::mutex>& lock,
                             std::condition_variable& changed) = 0;
    // No tick runs once this returns, and none comes until the next start().
    virtual void stop() = 0;
};

}  // namespace tune
