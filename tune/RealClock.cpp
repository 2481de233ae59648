// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/RealClock.h"
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "posix/MonotonicTime.h"
#include "posix/NamedThread.h"

namespace tune {

using posix::monotonicNow;
using posix::monotonicPoint;

RealClock::RealClock()
    : timeline_{monotonicNow()},
      thread_(posix::startThread("the tune's clock", "korv-clock", [this] { run(); })) {}

RealClock::~RealClock() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RealClock::start(TickHandler& handler) {
    {
        const std::lock_guard lock(mutex_);
        handler_ = &handler;
        startRequested_ = true;
    }
    wake_.notify_all();
}

void RealClock::waitForTick(std::unique_lock<std::mutex>& lock, std::condition_variable& changed) {
    changed.wait(lock);
}

void RealClock::stop() {
    std::unique_lock lock(mutex_);
    handler_ = nullptr;
    startRequested_ = false;
    wake_.wait(lock, [this] { return !inTick_; });
}

bool RealClock::sleepUntil(std::unique_lock<std::mutex>& lock, std::chrono::nanoseconds deadline) {
    // An absolute wait on the monotonic clock, which stop() and the destructor can cut short.
    const auto until = monotonicPoint(deadline);
    while (!quit_ && handler_ != nullptr) {
        if (wake_.wait_until(lock, until) == std::cv_status::timeout) break;
    }
    return !quit_ && handler_ != nullptr;
}

void RealClock::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || startRequested_; });
        if (quit_) return;
        startRequested_ = false;
        // The next tick of the fixed grid: at most one period from the start request.
        std::uint64_t n = timeline_.tickAt(monotonicNow()) + 1;
        std::uint64_t quiet = 0;
        // Wakes once per tick that matters: quiet ticks are run just before it, back to back.
        // A late wakeup runs the missed ticks the same way, so the count never slips.
        while (sleepUntil(lock, timeline_.timeOf(n + quiet))) {
            TickHandler* handler = handler_;
            inTick_ = true;
            lock.unlock();
            bool more = true;
            for (const std::uint64_t last = n + quiet; more && n <= last; ++n) {
                more = handler->tick(n);
            }
            quiet = more ? handler->quietTicks() : 0;
            lock.lock();
            inTick_ = false;
            wake_.notify_all();
            if (!more) break;
        }
    }
}

}  // namespace tune
