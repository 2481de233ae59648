// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

#include "console/Clock.h"
#include "posix/MonotonicTime.h"

namespace posix {

// The system's monotonic clock (CLOCK_MONOTONIC), which no change of the date moves.
class MonotonicClock final : public console::Clock {
  public:
    [[nodiscard]] std::chrono::nanoseconds now() const override { return monotonicNow(); }
};

}  // namespace posix
