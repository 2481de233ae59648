// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/BlinkSchedule.h"

#include <gtest/gtest.h>

#include <chrono>

namespace console {
namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// Time moves only when the test moves it.
class VirtualClock final : public Clock {
  public:
    [[nodiscard]] nanoseconds now() const override { return now_; }
    void set(nanoseconds t) { now_ = t; }

  private:
    nanoseconds now_{0};
};

// 16/70 s is 228,571,428.57 ns: a change falls on the first whole nanosecond not before it.
constexpr nanoseconds firstChange{228'571'429};

class BlinkScheduleTest : public ::testing::Test {
  protected:
    BlinkSchedule::Now at(nanoseconds t, bool blinking = true) {
        clock_.set(t);
        return blink_.now(blinking);
    }

    VirtualClock clock_;
    BlinkSchedule blink_{clock_};
};

TEST_F(BlinkScheduleTest, WithNothingBlinkingCellsAreShownAndNoChangeIsDue) {
    for (const nanoseconds t : {0ns, nanoseconds{1s}, firstChange, nanoseconds{1h}}) {
        const BlinkSchedule::Now blink = at(t, false);
        EXPECT_EQ(blink.phase, BlinkPhase::shown);
        EXPECT_FALSE(blink.nextChange);
    }
}

// Counted from the moment the first blinking cell appears (here 5 s on the clock), on the exact
// grid of 16/70 s: 70 phases are exactly 16 s, with no drift.
TEST_F(BlinkScheduleTest, PhasesAlternateOnTheVgaPaceFromTheFirstBlinkingCell) {
    const nanoseconds start = 5s;
    struct Case {
        nanoseconds after;
        BlinkPhase phase;
        nanoseconds nextChange;  // after the start
    };
    const Case cases[] = {
        {0ns, BlinkPhase::shown, firstChange},
        {firstChange - 1ns, BlinkPhase::shown, firstChange},
        {firstChange, BlinkPhase::hidden, 457'142'858ns},
        {457'142'857ns, BlinkPhase::hidden, 457'142'858ns},
        {457'142'858ns, BlinkPhase::shown, 685'714'286ns},
        {16s - 1ns, BlinkPhase::hidden, 16s},
        {16s, BlinkPhase::shown, 16s + firstChange},
        {1h, BlinkPhase::shown, 1h + firstChange},  // 15,750 phases
    };
    for (const Case& c : cases) {
        const BlinkSchedule::Now blink = at(start + c.after);
        SCOPED_TRACE(c.after.count());
        EXPECT_EQ(blink.phase, c.phase);
        ASSERT_TRUE(blink.nextChange);
        EXPECT_EQ(*blink.nextChange, start + c.nextChange);
    }
}

// The last blinking cell gone, the next to appear starts the schedule afresh, shown first.
TEST_F(BlinkScheduleTest, BlinkingStartsAfreshWhenBlinkingCellsComeBack) {
    EXPECT_EQ(at(1s).phase, BlinkPhase::shown);
    EXPECT_EQ(at(1s + firstChange).phase, BlinkPhase::hidden);
    const BlinkSchedule::Now stopped = at(1s + firstChange + 1ms, false);
    EXPECT_EQ(stopped.phase, BlinkPhase::shown);
    EXPECT_FALSE(stopped.nextChange);
    const BlinkSchedule::Now again = at(3s);
    EXPECT_EQ(again.phase, BlinkPhase::shown);
    EXPECT_EQ(again.nextChange, 3s + firstChange);
}

}  // namespace
}  // namespace console
