// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "tune/PlayerClock.h"
#include "tune/TickTime.h"
#include "web/PageTime.h"

namespace web {

// The player's clock on a page with one thread: ticks fall on the same fixed grid as the real
// clock's, from an epoch on the page's clock, and run whenever the thread gets time, in
// whatever the game waits for (a tune, a key, a pause). A late wake runs the missed ticks one
// after the other, so the count never slips.
class PageClock final : public tune::PlayerClock {
  public:
    explicit PageClock(PageTime& time);

    void start(tune::TickHandler& handler) override;
    void waitForTick(std::unique_lock<std::mutex>& lock, std::condition_variable& changed) override;
    void stop() override { handler_ = nullptr; }

    // When the next tick that matters falls (quiet ticks run just before it); never when idle.
    [[nodiscard]] Milliseconds nextDeadline() const;
    // Runs the ticks that are due by now, if any.
    void runDue();

    [[nodiscard]] tune::TickTimeline timeline() const { return timeline_; }

  private:
    PageTime& time_;
    const tune::TickTimeline timeline_;
    tune::TickHandler* handler_ = nullptr;
    std::uint64_t next_ = 0;   // the next tick to run
    std::uint64_t quiet_ = 0;  // ticks after it that only count down
};

// Yields until `until`, running the tune's ticks on the way.
void restUntil(PageTime& time, PageClock& clock, Milliseconds until);

// A page time in nanoseconds, and back (rounded up to whole microseconds).
[[nodiscard]] std::chrono::nanoseconds nanosecondsOf(Milliseconds t);
[[nodiscard]] Milliseconds millisecondsOf(std::chrono::nanoseconds t);

}  // namespace web
