// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/PageClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tune/RecordingVoice.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"
#include "web/PagePacer.h"

namespace web {
namespace {

// The browser's time as a script: each yield lasts until its deadline plus a lateness, as a
// browser's clamped timers do; nothing ever returns before its time.
class ScriptedTime final : public PageTime {
  public:
    explicit ScriptedTime(Milliseconds lateness = 0) : lateness_(lateness) {}
    [[nodiscard]] Milliseconds now() const override { return now_; }
    void yieldUntil(Milliseconds until, Wake /*wake*/) override {
        ASSERT_NE(until, never) << "a wait for nothing would never end";
        now_ = std::max(now_, until + lateness_);
        ++yields;
    }
    int yields = 0;

  private:
    Milliseconds now_ = 1000.0;
    Milliseconds lateness_;
};

constexpr std::string_view tuneText = "T200L8O2CDEFGAB>C P8 L4C<G";

std::vector<tune::RecordingVoice::Change> onVirtualClock() {
    tune::VirtualClock clock;
    tune::RecordingVoice voice;
    tune::TunePlayer player(clock, voice);
    player.playNotation(tuneText);
    player.waitUntilIdle();
    return voice.changes();
}

std::vector<tune::RecordingVoice::Change> onPageClock(ScriptedTime& time) {
    PageClock clock(time);
    tune::RecordingVoice voice;
    tune::TunePlayer player(clock, voice);
    player.playNotation(tuneText);
    player.waitUntilIdle();
    // Counted from the first tick, as on the virtual clock.
    auto changes = voice.changes();
    const std::uint64_t first = changes.front().tick - 1;
    for (auto& change : changes) change.tick -= first;
    return changes;
}

TEST(PageClock, PlaysEachSoundOnTheSameTickAsTheVirtualClock) {
    ScriptedTime onTime;
    EXPECT_EQ(onPageClock(onTime), onVirtualClock());
}

TEST(PageClock, LateWakesRunTheMissedTicksSoTheCountNeverSlips) {
    ScriptedTime late(4.0);
    EXPECT_EQ(onPageClock(late), onVirtualClock());
}

TEST(PageClock, WakesOnlyForTheTicksThatMatter) {
    ScriptedTime time;
    const auto changes = onPageClock(time);
    // A few wakes per note, not one per tick.
    EXPECT_LT(time.yields * 10, static_cast<int>(changes.back().tick));
}

TEST(PageClock, TicksOnTheRealClocksGrid) {
    ScriptedTime time;
    PageClock clock(time);
    tune::RecordingVoice voice;
    tune::TunePlayer player(clock, voice);
    player.playNotation("T120L4C");
    const Milliseconds first = clock.nextDeadline();
    EXPECT_GT(first, time.now());
    EXPECT_LE(first, time.now() + millisecondsOf(tune::tickOffset(1)));
    player.waitUntilIdle();
    EXPECT_EQ(clock.nextDeadline(), never);
}

TEST(PagePacer, PausesToEvenDeadlinesAndNeverEndsEarly) {
    ScriptedTime time;
    PageClock clock(time);
    PagePacer pacer(time, clock);
    const Milliseconds start = time.now();
    for (int i = 0; i < 10; ++i) pacer.pause(std::chrono::microseconds(1800));
    EXPECT_DOUBLE_EQ(time.now(), start + 18.0);
}

TEST(PagePacer, LateTimersDoNotAddUp) {
    ScriptedTime time(0.9);  // a browser's timers come in whole milliseconds
    PageClock clock(time);
    PagePacer pacer(time, clock);
    const Milliseconds start = time.now();
    for (int i = 0; i < 80; ++i) pacer.pause(std::chrono::microseconds(1800));
    EXPECT_LE(time.now(), start + 80 * 1.8 + 0.9);
}

}  // namespace
}  // namespace web
