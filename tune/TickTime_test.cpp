// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/TickTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace tune {
namespace {

using std::chrono::nanoseconds;

// These tests pin the integer conversion between ticks and nanoseconds: rounding, whole cycles and
// times before the start.
TEST(TickTime, TicksFallOnTheTimerGridExactly) {
    EXPECT_EQ(tickOffset(0), nanoseconds(0));
    EXPECT_EQ(tickOffset(1), nanoseconds(1716422));  // 2048 / 1193180 s, rounded up
    // Rounded from the exact product: 19 times the rounded single tick would give 32612018, 6 ns
    // late.
    EXPECT_EQ(tickOffset(19), nanoseconds(32612012));
    EXPECT_EQ(tickOffset(ticksPerCycle), std::chrono::seconds(2048));
    // Days of ticks neither overflow nor drift: whole cycles stay whole.
    EXPECT_EQ(tickOffset(ticksPerCycle * 100 + 1),
              std::chrono::seconds(204800) + nanoseconds(1716422));
}

TEST(TickTime, TicksInIsTheInverseOfTickOffset) {
    // 1193179 to 1193181 straddle a cycle boundary; the last two would overflow 64 bits if
    // multiplied by nanosecondsPerCycle directly.
    for (const std::uint64_t n : {1ULL, 2ULL, 19ULL, 583ULL, 1193179ULL, 1193180ULL, 1193181ULL,
                                  123456789ULL, 10000000000ULL}) {
        EXPECT_EQ(ticksIn(tickOffset(n)), n) << n;
        // One nanosecond earlier must still be the previous tick, which holds because tickOffset
        // rounds up and ticksIn rounds down.
        EXPECT_EQ(ticksIn(tickOffset(n) - nanoseconds(1)), n - 1) << n;
    }
    EXPECT_EQ(ticksIn(nanoseconds(-5)), 0U);
}

TEST(TickTime, TimelineCountsFromItsEpoch) {
    const TickTimeline timeline{std::chrono::seconds(1000)};
    EXPECT_EQ(timeline.timeOf(0), std::chrono::seconds(1000));
    EXPECT_EQ(timeline.tickAt(std::chrono::seconds(1000) + tickOffset(40)), 40U);
    // A second before the epoch clamps to tick 0 instead of wrapping round as unsigned.
    EXPECT_EQ(timeline.tickAt(std::chrono::seconds(999)), 0U);
}

}  // namespace
}  // namespace tune
