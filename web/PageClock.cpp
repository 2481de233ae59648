// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/PageClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace web {

std::chrono::nanoseconds nanosecondsOf(Milliseconds t) {
    return std::chrono::nanoseconds(std::llround(t * 1e6));
}

// Rounded up to whole microseconds, the finest the page's clock gives: a time that has reached
// it has reached the tick too.
Milliseconds millisecondsOf(std::chrono::nanoseconds t) {
    return std::ceil(static_cast<double>(t.count()) / 1e3) / 1e3;
}

PageClock::PageClock(PageTime& time) : time_(time), timeline_{nanosecondsOf(time.now())} {}

void PageClock::start(tune::TickHandler& handler) {
    handler_ = &handler;
    // The next tick of the fixed grid: at most one period from now.
    next_ = timeline_.tickAt(nanosecondsOf(time_.now())) + 1;
    quiet_ = 0;
}

Milliseconds PageClock::nextDeadline() const {
    if (handler_ == nullptr) return never;
    return millisecondsOf(timeline_.timeOf(next_ + quiet_));
}

void PageClock::runDue() {
    if (handler_ == nullptr || timeline_.timeOf(next_ + quiet_) > nanosecondsOf(time_.now())) {
        return;
    }
    tune::TickHandler* handler = handler_;
    bool more = true;
    for (const std::uint64_t last = next_ + quiet_; more && next_ <= last; ++next_) {
        more = handler->tick(next_);
    }
    quiet_ = more ? handler->quietTicks() : 0;
    if (!more) handler_ = nullptr;
}

void PageClock::waitForTick(std::unique_lock<std::mutex>& lock,
                            std::condition_variable& /*changed*/) {
    // The tick takes the player's lock itself, so let go of it while time passes.
    lock.unlock();
    const std::uint64_t before = next_;
    if (handler_ == nullptr) {
        // Nothing ticks: time passes all the same, a tick's worth.
        const Milliseconds now = time_.now();
        restUntil(time_, *this, now + millisecondsOf(tune::tickOffset(1)));
    } else {
        while (handler_ != nullptr && next_ == before) {
            time_.yieldUntil(nextDeadline(), Wake::atTime);
            runDue();
        }
    }
    lock.lock();
}

void restUntil(PageTime& time, PageClock& clock, Milliseconds until) {
    for (;;) {
        clock.runDue();
        if (time.now() >= until) return;
        time.yieldUntil(std::min(until, clock.nextDeadline()), Wake::atTime);
    }
}

}  // namespace web
