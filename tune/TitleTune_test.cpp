// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/TitleTune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TitleTuneScore.h"
#include "tune/Notation.h"
#include "tune/RecordingVoice.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"

namespace tune {
namespace {

using Change = RecordingVoice::Change;

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\t') out += c;
    }
    return out;
}

// The tune played once through the player from the start of a run.
class TitleTuneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player.playNotation(titleTuneFirst);
        firstReturn = clock.now();
        player.playNotation(titleTuneSecond);
        secondReturn = clock.now();
        while (clock.running()) clock.advanceBy(1);
        idleAt = clock.now();
    }

    // The entries that began in [from, to), as the voice heard them.
    [[nodiscard]] std::vector<Change> changesIn(std::uint64_t from, std::uint64_t to) const {
        std::vector<Change> out;
        for (const Change& c : voice.changes()) {
            if (c.tick >= from && c.tick < to) out.push_back(c);
        }
        return out;
    }

    VirtualClock clock;
    RecordingVoice voice;
    TunePlayer player{clock, voice};
    std::uint64_t firstReturn = 0;
    std::uint64_t secondReturn = 0;
    std::uint64_t idleAt = 0;
};

// The tune begins on tick 1; each string's entries fill a stretch of ticks with no pause.
constexpr std::uint64_t tuneStart = 1;
constexpr std::uint64_t firstTicks = 1995;
constexpr std::uint64_t secondTicks = 2235;

TEST_F(TitleTuneTest, EntriesAndTicksOfEachString) {
    EXPECT_EQ(changesIn(tuneStart, tuneStart + firstTicks).size(), 33U);
    EXPECT_EQ(changesIn(tuneStart + firstTicks, tuneStart + firstTicks + secondTicks).size(), 42U);
    // Then the player went idle, silent, exactly when the second string's ticks ran out.
    EXPECT_EQ(idleAt, tuneStart + firstTicks + secondTicks);
    EXPECT_EQ(voice.changes().back(), (Change{idleAt, 0}));
    // The second string's first note follows the first string's closing rest at once.
    EXPECT_EQ(changesIn(tuneStart + firstTicks, tuneStart + firstTicks + 1),
              (std::vector<Change>{{tuneStart + firstTicks, 247}}));
}

TEST_F(TitleTuneTest, ReturnPointsLeaveTheTailPlaying) {
    // The first call returns in the last tick of the final dotted note's sounding part, with its
    // gap and the closing P64 still to play.
    EXPECT_EQ(tuneStart + firstTicks - (firstReturn + 1), 43U);
    // The second returns about 4027 ticks after the tune began, 202 silent ticks before its end.
    EXPECT_EQ(secondReturn - tuneStart, 4027U);
    EXPECT_EQ(idleAt - (secondReturn + 1), 202U);
    const std::vector<Change> tail = changesIn(secondReturn + 1, idleAt + 1);
    EXPECT_TRUE(
        std::all_of(tail.begin(), tail.end(), [](const Change& c) { return c.hertz == 0; }));
}

TEST_F(TitleTuneTest, SettingsAfterTheTuneStayForTheRun) {
    EXPECT_EQ(player.settings(), (PlayerSettings{200, 8, 2, Articulation::normal}));
    const std::uint64_t start = clock.now();
    player.playNotation("p1");
    while (clock.running()) clock.advanceBy(1);
    EXPECT_EQ(clock.now() - start, 1U + 720U);
}

TEST_F(TitleTuneTest, NotesAndLengthsAreTheTunesOwn) {
    // Each note sounding as the voice heard it, with the ticks it lasted.
    std::map<int, int> lengthsSeen;  // sounding ticks -> count
    std::set<int> pitches;
    const std::vector<Change>& all = voice.changes();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i].hertz == 0) continue;
        ++lengthsSeen[static_cast<int>(all[i + 1].tick - all[i].tick)];
        pitches.insert(all[i].hertz);
    }
    // D E F+ G A B in octave 1, C+ D in octave 2.
    EXPECT_EQ(pitches, (std::set<int>{147, 165, 185, 196, 220, 247, 277, 294}));
    // Eighths (78), quarters (157) and the first string's two dotted quarters (235).
    EXPECT_EQ(lengthsSeen, (std::map<int, int>{{78, 27}, {157, 6}, {235, 2}}));
}

TEST_F(TitleTuneTest, EveryNoteAsScoredByHand) {
    // Each note as the voice heard it: its divisor, its start from the tune's first tick, the
    // ticks until the next change, which is a silence.
    constexpr int timerClock = 1193180;
    std::vector<std::array<int, 3>> heard;
    const std::vector<Change>& all = voice.changes();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i].hertz == 0) continue;
        EXPECT_EQ(all[i + 1].hertz, 0) << "note " << heard.size() + 1 << " runs into the next";
        heard.push_back({timerClock / all[i].hertz, static_cast<int>(all[i].tick - tuneStart),
                         static_cast<int>(all[i + 1].tick - all[i].tick)});
    }
    std::vector<std::array<int, 3>> scored;
    scored.reserve(testkit::titleTuneScore.size());
    for (const testkit::ScoredNote& n : testkit::titleTuneScore) {
        scored.push_back({n.divisor, n.start, n.ticks});
    }
    EXPECT_EQ(heard, scored);
    EXPECT_EQ(idleAt - tuneStart, static_cast<std::uint64_t>(testkit::titleTuneTicks));
}

TEST(TitleTuneText, CommandsThatOccurAndThoseThatDoNot) {
    EXPECT_EQ(titleTuneFirst.size(), 54U);
    EXPECT_EQ(titleTuneSecond.size(), 40U);
    const std::string first = withoutBlanks(titleTuneFirst);
    const std::string second = withoutBlanks(titleTuneSecond);
    EXPECT_TRUE(first.starts_with("MNT200L8O1")) << first;
    EXPECT_TRUE(first.ends_with("L4A.P64")) << first;
    EXPECT_TRUE(second.ends_with("P4L8>")) << second;
    const std::string both = first + second;
    for (const char* absent : {"#", "-", "ML", "MS"}) {
        EXPECT_EQ(both.find(absent), std::string::npos) << absent;
    }
    EXPECT_EQ(std::count(both.begin(), both.end(), 'T'), 1);
    EXPECT_EQ(std::count(both.begin(), both.end(), 'O'), 1);
    EXPECT_NE(both.find('>'), std::string::npos);
    EXPECT_NE(both.find('<'), std::string::npos);
    // No per-note length: a digit only ever follows P, L, T, O or another digit.
    for (std::size_t i = 1; i < both.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(both[i])) != 0) {
            EXPECT_NE(std::string("PLTO0123456789").find(both[i - 1]), std::string::npos)
                << both.substr(0, i + 1);
        }
    }
}

// The rests as the reader gives them: silent sound entries, told apart from the notes' gaps.
std::vector<int> restTicks(std::string_view text, const PlayerSettings& settings) {
    std::vector<int> out;
    for (const SoundEntry& e : readNotation(text, settings).entries) {
        if (e.kind == EntryKind::sound && e.hertz == 0) out.push_back(e.ticks);
    }
    return out;
}

TEST(TitleTuneText, RestsOfEachString) {
    const Reading first = readNotation(titleTuneFirst, {});
    EXPECT_EQ(restTicks(titleTuneFirst, {}), (std::vector<int>{10, 22, 10}));  // P64 P32 P64
    EXPECT_EQ(restTicks(titleTuneSecond, first.settings), (std::vector<int>{22, 180}));  // P32 P4
    // The first string's last two entries are the closing P64 and, before it, the dotted note's
    // gap.
    ASSERT_GE(first.entries.size(), 3U);
    const auto& e = first.entries;
    EXPECT_EQ(e[e.size() - 3].ticks, 235);
    EXPECT_EQ(e[e.size() - 2], (SoundEntry{EntryKind::gap, 33, 0}));
    EXPECT_EQ(e.back(), (SoundEntry{EntryKind::sound, 10, 0}));
}

}  // namespace
}  // namespace tune
