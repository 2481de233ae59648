// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/TunePlayer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tune/RecordingVoice.h"
#include "tune/VirtualClock.h"

namespace tune {
namespace {

using Change = RecordingVoice::Change;

class TunePlayerTest : public ::testing::Test {
  protected:
    // Plays each text in turn with no time between calls; returns the tick each call returned.
    std::vector<std::uint64_t> playEach(const std::vector<std::string>& texts) {
        std::vector<std::uint64_t> returns;
        for (const std::string& text : texts) {
            player.playNotation(text);
            returns.push_back(clock.now());
        }
        return returns;
    }
    // Lets the player run until it goes idle; returns the tick it did.
    std::uint64_t runToIdle() {
        while (clock.running()) clock.advanceBy(1);
        return clock.now();
    }

    VirtualClock clock;
    RecordingVoice voice;
    TunePlayer player{clock, voice};
};

TEST_F(TunePlayerTest, OneRestOnAnIdlePlayerReturnsAtOnceAndStillLasts) {
    player.playNotation("p60");
    EXPECT_EQ(clock.now(), 0U);
    EXPECT_TRUE(clock.running());
    // It begins on the first tick and sounds for its 19 ticks.
    EXPECT_EQ(runToIdle(), 20U);
    EXPECT_EQ(voice.changes(), (std::vector<Change>{{1, 0}, {20, 0}}));
}

TEST_F(TunePlayerTest, WelcomeBannerHoldsForTwoWholeRests) {
    EXPECT_EQ(playEach({"p1", "p1", "p55"}), (std::vector<std::uint64_t>{0, 1200, 2400}));
    // The whole "p55" still lies ahead: the second "p1" ends at 2401, the p55 21 ticks later.
    EXPECT_EQ(runToIdle(), 2401U + 21U);
}

// A text of a second (583 ticks) or more is a pause of the game, told as it is handed over and
// before anything waits: the banner's two whole rests (both handed over at once, since the first
// returns at once), not its short tail nor a frame's rest.
TEST_F(TunePlayerTest, TellsOfEachTextThatLastsASecondOrMore) {
    std::vector<std::uint64_t> told;
    player.onLongPause([&] { told.push_back(clock.now()); });
    playEach({"p1", "p1", "p55", "p60"});
    EXPECT_EQ(told, (std::vector<std::uint64_t>{0, 0}));
    runToIdle();
    told.clear();
    const struct {
        const char* text;
        bool told;
    } cases[] = {
        {"p2", true},       // 600 ticks
        {"p4", false},      // 300
        {"cdef", true},     // four notes of 300 with their gaps: a tune is a pause too
        {"T255p2", false},  // under half a second at the fastest tempo
    };
    for (const auto& c : cases) {
        const std::size_t before = told.size();
        player.playNotation(c.text);
        EXPECT_EQ(told.size() > before, c.told) << c.text;
        runToIdle();
    }
}

TEST_F(TunePlayerTest, SeriesOfRestsPacesTheCallerOneRestPerCall) {
    const std::vector<std::string> frames(6, "p60");
    EXPECT_EQ(playEach(frames), (std::vector<std::uint64_t>{0, 19, 38, 57, 76, 95}));
    runToIdle();

    player.playNotation("T200");
    const std::uint64_t start = clock.now();
    const std::vector<std::uint64_t> fast = playEach(frames);
    for (std::size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], start + 12 * i) << i;
}

TEST_F(TunePlayerTest, CallerThatDrawsBetweenRestsStillSeesOneRestPerCall) {
    player.playNotation("p60");
    clock.advanceBy(5);  // drawing takes less than a rest
    player.playNotation("p60");
    EXPECT_EQ(clock.now(), 19U);
    clock.advanceBy(30);  // longer than a rest: the player went idle meanwhile
    player.playNotation("p60");
    EXPECT_EQ(clock.now(), 49U);
}

TEST_F(TunePlayerTest, TextThatOverfillsTheQueueWaitsForRoomAndLosesNothing) {
    // 30 notes give 60 entries: more than the queue holds.
    std::string text = "T200 L8 O2";
    for (int i = 0; i < 30; ++i) text += (i % 2 == 0) ? " A" : " B";
    player.playNotation(text);
    // Returns in the last tick of the 29th note's sounding part, which begins at 1 + 28 * 88.
    EXPECT_EQ(clock.now(), 28U * 88U + 78U);
    EXPECT_EQ(runToIdle(), 1U + 30U * 88U);

    const std::vector<Change>& changes = voice.changes();
    ASSERT_EQ(changes.size(), 61U);  // 60 entries and the silence at idle
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(changes[2 * i], (Change{1 + 88 * i, i % 2 == 0 ? 440 : 494})) << i;
        EXPECT_EQ(changes[2 * i + 1], (Change{1 + 88 * i + 78, 0})) << i;
    }
}

TEST_F(TunePlayerTest, EntriesJoinAcrossCallsWithNoPause) {
    player.playNotation("T200 L4 O2 A B");  // returns in the last tick of A's sounding part
    EXPECT_EQ(clock.now(), 157U);
    player.playNotation("C");  // B has not begun: wait until it is in its last tick
    EXPECT_EQ(clock.now(), 179U + 157U);
    runToIdle();
    const std::vector<Change>& changes = voice.changes();
    ASSERT_EQ(changes.size(), 7U);
    EXPECT_EQ(changes[2], (Change{1 + 179, 494}));
    EXPECT_EQ(changes[4], (Change{1 + 2 * 179, 262}));
    EXPECT_EQ(changes[6], (Change{1 + 3 * 179, 0}));
}

TEST_F(TunePlayerTest, SettingsLastFromCallToCall) {
    EXPECT_EQ(player.settings(), PlayerSettings{});
    player.playNotation("T200 L8 O2");
    player.playNotation("p1");
    EXPECT_EQ(runToIdle(), 721U);
    EXPECT_EQ(player.settings(), (PlayerSettings{200, 8, 2, Articulation::normal}));
}

TEST_F(TunePlayerTest, MalformedTextIsRefusedWholeBeforeAnythingIsQueued) {
    EXPECT_THROW(player.playNotation("T200 L8 A C-"), NotationError);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(player.settings(), PlayerSettings{});
    EXPECT_TRUE(voice.changes().empty());
    // The player carries on as if the call had not been made.
    EXPECT_EQ(playEach({"p60", "p60"}), (std::vector<std::uint64_t>{0, 19}));
}

TEST_F(TunePlayerTest, ClockCountsWhileIdleAndTextsWithoutEntriesReturnAtOnce) {
    clock.advanceBy(100);
    player.playNotation("L16 O3");
    EXPECT_EQ(clock.now(), 100U);
    EXPECT_FALSE(clock.running());
    player.playNotation("p60");
    EXPECT_EQ(runToIdle(), 120U);
}

// A clock whose waiters wake several ticks late, as a busy machine may wake the game's thread.
class SluggishClock final : public PlayerClock {
  public:
    explicit SluggishClock(std::uint64_t lateness) : lateness_(lateness) {}
    void start(TickHandler& handler) override { inner_.start(handler); }
    void waitForTick(std::unique_lock<std::mutex>& lock, std::condition_variable&) override {
        lock.unlock();
        inner_.advanceBy(lateness_);
        lock.lock();
    }
    void stop() override { inner_.stop(); }
    [[nodiscard]] std::uint64_t now() const { return inner_.now(); }

  private:
    VirtualClock inner_;
    std::uint64_t lateness_;
};

TEST(TunePlayerLateWaiter, ReturnsAtItsNextWakeNotARestLater) {
    // The return rule can hold for a single tick; a waiter that sleeps past it still returns.
    for (const std::uint64_t lateness : {2U, 5U, 18U}) {
        SluggishClock clock(lateness);
        SilentVoice voice;
        TunePlayer player(clock, voice);
        std::uint64_t previous = 0;
        for (int call = 0; call < 20; ++call) {
            player.playNotation("p60");
            const std::uint64_t due = call == 0 ? 0 : 19U * static_cast<std::uint64_t>(call);
            EXPECT_GE(clock.now(), due) << lateness << " call " << call;
            EXPECT_LT(clock.now(), due + lateness) << lateness << " call " << call;
            EXPECT_GE(clock.now(), previous);
            previous = clock.now();
        }
    }
}

}  // namespace
}  // namespace tune
