// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/SleepPacer.h"

#include <time.h>

#include <cerrno>
#include <chrono>

namespace posix {

void SleepPacer::pause(std::chrono::microseconds duration) {
    // steady_clock is CLOCK_MONOTONIC on Linux, so its time points are that clock's.
    const auto deadline = schedule_.next(std::chrono::steady_clock::now(), duration);
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count());
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace posix
