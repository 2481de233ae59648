// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/PagePacer.h"
#include <chrono>
#include <ratio>

namespace web {

// Reads the page's clock, lets the schedule turn that reading and the requested length into a
// deadline, and hands the deadline to restUntil, which runs the tune's ticks during the wait.
void PagePacer::pause(std::chrono::microseconds duration) {
    using Point = console::PaceSchedule::TimePoint;
    const auto now = Point(std::chrono::duration_cast<Point::duration>(
        std::chrono::duration<double, std::milli>(time_.now())));
    const Point deadline = schedule_.next(now, duration);
    restUntil(time_, clock_,
              std::chrono::duration<double, std::milli>(deadline.time_since_epoch()).count());
}

}  // namespace web
