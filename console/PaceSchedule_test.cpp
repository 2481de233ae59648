// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/PaceSchedule.h"

#include <gtest/gtest.h>

namespace console {
namespace {

using namespace std::chrono_literals;
using TimePoint = PaceSchedule::TimePoint;

TEST(PaceSchedule, DrawingTimeDoesNotAddToThePauses) {
    PaceSchedule schedule;
    const TimePoint start{10s};
    EXPECT_EQ(schedule.next(start, 2ms), start + 2ms);  // a first pause is a full one
    // Each column took 0.5 ms to draw: the pauses still end 2 ms apart.
    EXPECT_EQ(schedule.next(start + 2500us, 2ms), start + 4ms);
    EXPECT_EQ(schedule.next(start + 4500us, 2ms), start + 6ms);
    // Drawing took longer than a pause: no wait, and the next catches up by at most one.
    EXPECT_EQ(schedule.next(start + 9ms, 2ms), start + 8ms);
    EXPECT_EQ(schedule.next(start + 9500us, 2ms), start + 10ms);
}

TEST(PaceSchedule, AfterABreakTheSweepStartsAfresh) {
    PaceSchedule schedule;
    const TimePoint start{10s};
    schedule.next(start, 2ms);
    const TimePoint later = start + 3s;
    EXPECT_EQ(schedule.next(later, 2ms), later + 2ms);
    EXPECT_EQ(schedule.next(later + 2100us, 2ms), later + 4ms);
}

}  // namespace
}  // namespace console
