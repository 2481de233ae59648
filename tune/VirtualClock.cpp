// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/VirtualClock.h"
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tune {

void VirtualClock::start(TickHandler& handler) {
    handler_ = &handler;
}

void VirtualClock::waitForTick(std::unique_lock<std::mutex>& lock,
                               std::condition_variable& /*changed*/) {
    // The tick takes the player's lock itself, so let go of it while time passes.
    lock.unlock();
    advanceOne();
    lock.lock();
}

void VirtualClock::advanceTo(std::uint64_t t) {
    while (now_ < t) advanceOne();
}

void VirtualClock::advanceOne() {
    ++now_;
    if (handler_ != nullptr && !handler_->tick(now_)) handler_ = nullptr;
}

}  // namespace tune
