// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The player on its real clock and real threads, briefly: these check order and counts, never
// wall time, and give ThreadSanitizer the queue's two sides to watch.
#include "tune/RealClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tune/Notation.h"
#include "tune/RecordingVoice.h"
#include "tune/TitleTune.h"
#include "tune/TunePlayer.h"

namespace tune {
namespace {

// Tick numbers at which each entry must begin, given the first one's, then the silence at idle.
std::vector<std::uint64_t> beginnings(std::uint64_t first, std::string_view text,
                                      PlayerSettings settings) {
    std::vector<std::uint64_t> out{first};
    for (const SoundEntry& e : readNotation(text, settings).entries)
        out.push_back(out.back() + e.ticks);
    return out;
}

std::vector<std::uint64_t> ticksOf(const std::vector<RecordingVoice::Change>& changes) {
    std::vector<std::uint64_t> out;
    out.reserve(changes.size());
    for (const RecordingVoice::Change& c : changes) out.push_back(c.tick);
    return out;
}

// Counts ticks, says the next ones are quiet, and ends the run after a given number.
class CountingHandler final : public TickHandler {
  public:
    CountingHandler(std::size_t ticks, std::uint64_t quiet) : ticks_(ticks), quiet_(quiet) {}
    bool tick(std::uint64_t tick) override {
        seen_.push_back(tick);
        if (seen_.size() < ticks_) return true;
        done_.set_value();
        return false;
    }
    [[nodiscard]] std::uint64_t quietTicks() const override { return quiet_; }
    // Valid once the run has ended.
    [[nodiscard]] const std::vector<std::uint64_t>& seen() {
        done_.get_future().wait();
        return seen_;
    }

  private:
    std::size_t ticks_;
    std::uint64_t quiet_;
    std::vector<std::uint64_t> seen_;
    std::promise<void> done_;
};

TEST(RealClock, RunsEveryTickOfARunInOrderQuietOnesIncluded) {
    for (const std::uint64_t quiet : {0U, 1U, 7U, 40U}) {
        RealClock clock;
        CountingHandler handler(60, quiet);
        clock.start(handler);
        const std::vector<std::uint64_t>& seen = handler.seen();
        ASSERT_EQ(seen.size(), 60U);
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[0] + i) << quiet;
    }
}

TEST(RealClockPlayer, EntriesRunBackToBackInTicksOnTheClockThread) {
    RealClock clock;
    RecordingVoice voice;
    TunePlayer player(clock, voice);
    constexpr std::string_view text = "T255 L64 MS C D E F G A B P64 ML C P64";
    player.playNotation(text);
    player.waitUntilIdle();
    // The voice is read only once the player is idle: the player's lock orders it after the ticks.
    const std::vector<std::uint64_t> seen = ticksOf(voice.changes());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen, beginnings(seen.front(), text, PlayerSettings{}));
    EXPECT_EQ(voice.changes().back().hertz, 0);
}

TEST(RealClockPlayer, StartsAgainAfterEveryIdleAndTicksOnlyGoForward) {
    RealClock clock;
    RecordingVoice voice;
    TunePlayer player(clock, voice);
    player.playNotation("T255");
    std::size_t seenBefore = 0;
    std::uint64_t lastTick = 0;
    for (int round = 0; round < 8; ++round) {
        // A series of one-rest calls, then a wait for idle so that the clock stops and restarts.
        for (int call = 0; call < 3; ++call) player.playNotation("p64");
        player.waitUntilIdle();
        const std::vector<RecordingVoice::Change>& changes = voice.changes();
        ASSERT_EQ(changes.size(), seenBefore + 4) << round;  // three rests and the idle silence
        const std::uint64_t first = changes[seenBefore].tick;
        EXPECT_GT(first, lastTick);
        const std::vector<std::uint64_t> expected =
            beginnings(first, "p64 p64 p64", PlayerSettings{255, 4, 4, Articulation::normal});
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(changes[seenBefore + i].tick, expected[i]) << round;
        }
        lastTick = changes.back().tick;
        seenBefore = changes.size();
    }
}

TEST(RealClockPlayer, OverfullTextWaitsForTheClockThreadAndLosesNothing) {
    RealClock clock;
    RecordingVoice voice;
    TunePlayer player(clock, voice);
    std::string text = "T255 L64 ML";
    for (int i = 0; i < 60; ++i) text += " A";
    player.playNotation(text);
    player.waitUntilIdle();
    EXPECT_EQ(voice.changes().size(), 61U);
}

TEST(RealClockPlayer, EndingWhileATunePlaysStopsTheClockCleanly) {
    RealClock clock;
    RecordingVoice voice;
    {
        TunePlayer player(clock, voice);
        player.playNotation(titleTuneFirst);  // returns with the tail still to play
    }
    // The player silenced the voice on its way out, and no tick comes after it.
    const std::size_t count = voice.changes().size();
    EXPECT_EQ(voice.changes().back().hertz, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(voice.changes().size(), count);
}

}  // namespace
}  // namespace tune
