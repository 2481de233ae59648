// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <climits>

namespace posix {

// A poll(2) timeout for a wait of `left`: whole milliseconds rounded up, so that the wait never
// ends before its deadline; 0 once the deadline has passed.
inline int pollTimeout(std::chrono::nanoseconds left) {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    if (milliseconds <= 0) return 0;
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

}  // namespace posix
