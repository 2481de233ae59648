// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

namespace posix {

// The monotonic clock (CLOCK_MONOTONIC, which steady_clock is on Linux): never the time of day,
// never set back. Times are nanoseconds since its own epoch.
[[nodiscard]] inline std::chrono::nanoseconds monotonicNow() {
    return std::chrono::steady_clock::now().time_since_epoch();
}
[[nodiscard]] inline std::chrono::steady_clock::time_point monotonicPoint(
    std::chrono::nanoseconds t) {
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(t));
}

}  // namespace posix
