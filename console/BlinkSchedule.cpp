// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/BlinkSchedule.h"
#include <chrono>

namespace console {

// The phase is worked out from the time since the first blinking call, not by counting changes, so
// late or skipped calls cannot make it drift.
BlinkSchedule::Now BlinkSchedule::now(bool blinking) {
    if (!blinking) {
        start_.reset();
        return {};
    }
    const std::chrono::nanoseconds now = clock_.now();
    if (!start_) start_ = now;
    const auto phases = (now - *start_) / phaseLength;
    // Rounded down, the change would fall just before the phase boundary, and a caller waking then
    // would still get the old phase.
    return {phases % 2 == 0 ? BlinkPhase::shown : BlinkPhase::hidden,
            *start_ + std::chrono::ceil<std::chrono::nanoseconds>((phases + 1) * phaseLength)};
}

}  // namespace console
