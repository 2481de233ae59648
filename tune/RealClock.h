// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "tune/PlayerClock.h"
#include "tune/TickTime.h"

namespace tune {

// The player's clock on real time: 582.6 ticks per second on CLOCK_MONOTONIC, each tick's
// deadline computed from a fixed epoch so that nothing drifts. Its own thread sleeps to absolute
// deadlines while the player plays and blocks (no CPU) while it is idle.
class RealClock final : public PlayerClock {
  public:
    RealClock();
    // Stops ticking and joins the thread.
    ~RealClock() override;
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;

    void start(TickHandler& handler) override;
    void waitForTick(std::unique_lock<std::mutex>& lock, std::condition_variable& changed) override;
    void stop() override;

    // Where the ticks fall on the monotonic clock, for a voice that places sound by tick.
    [[nodiscard]] TickTimeline timeline() const { return timeline_; }

  private:
    void run();
    // False if the clock is to stop instead.
    bool sleepUntil(std::unique_lock<std::mutex>& lock, std::chrono::nanoseconds deadline);

    const TickTimeline timeline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    TickHandler* handler_ = nullptr;
    bool startRequested_ = false;
    bool inTick_ = false;
    bool quit_ = false;
    std::thread thread_;  // last, so that it starts on a fully built clock
};

}  // namespace tune
