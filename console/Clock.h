// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

namespace console {

// Where a realisation reads the time: a monotonic reading from an origin of the clock's own. The
// program reads the system's monotonic clock (posix::MonotonicClock); tests move a virtual one by
// hand, so that what is scheduled on it (the blink) is tested to the nanosecond.
class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::chrono::nanoseconds now() const = 0;
};

}  // namespace console
