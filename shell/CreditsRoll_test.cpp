// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/CreditsRoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>

#include <cstdint>
#include <string>
#include <vector>

#include "console/Utf8.h"
#include "shell/CreditsTexts.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tune/TitleTune.h"
#include "tune/VirtualClock.h"

namespace shell {
namespace {

using console::Key;
using console::Screen;
using testkit::rowText;

constexpr int framesPerPass = 53;
constexpr int framesWithTitle = 26;

// Remembers when the screen last changed, and what creditsSuffix said when it first did.
class TickDisplay final : public console::Display {
  public:
    TickDisplay(const tune::VirtualClock& clock, const RunState& run) : clock_(clock), run_(run) {}
    void present(Screen& screen) override {
        screen.takeDirtyRows();
        if (!drawn_) suffixAtFirstDraw_ = run_.creditsSuffix;
        drawn_ = true;
        lastDrawn_ = clock_.now();
    }
    [[nodiscard]] std::uint64_t lastDrawn() const { return lastDrawn_; }
    [[nodiscard]] const std::string& suffixAtFirstDraw() const { return suffixAtFirstDraw_; }

  private:
    const tune::VirtualClock& clock_;
    const RunState& run_;
    bool drawn_ = false;
    std::uint64_t lastDrawn_ = 0;
    std::string suffixAtFirstDraw_;
};

// A line of the roll as it stands on its row: where it begins (0 if the row is empty) and what.
struct Line {
    int column = 0;
    std::string text;
    int colour = -1;
};

Line lineOn(const Screen& screen, int row) {
    const std::string all = rowText(screen, row);
    const std::size_t first = all.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const int column = static_cast<int>(first) + 1;
    return {column, all.substr(first), screen.cell(row, column).foreground};
}

// One frame as its key test sees it, with the tick it was drawn at.
struct Shot {
    std::uint64_t drawnAt = 0;
    std::uint64_t testedAt = 0;
    Line title;
    Line role;
    Line name;
    int strayCells = 0;  // anything outside the title's and the two lines' rows
};

// The keyboard the roll polls: takes a Shot of the screen at every key test, then asks the script.
class KeyTestLog final : public console::Keyboard {
  public:
    KeyTestLog(testkit::ScriptedKeyboard& script, const tune::VirtualClock& clock,
               const TickDisplay& display)
        : script_(script), clock_(clock), display_(display) {}
    void watch(const Screen& screen) { screen_ = &screen; }

    Key poll() override {
        shots_.push_back(shoot());
        return script_.poll();
    }
    Key wait() override { return script_.wait(); }

    [[nodiscard]] const std::vector<Shot>& shots() const { return shots_; }

  private:
    [[nodiscard]] Shot shoot() const {
        Shot shot{display_.lastDrawn(), clock_.now(), lineOn(*screen_, 4), lineOn(*screen_, 10),
                  lineOn(*screen_, 11)};
        for (int r = 1; r <= console::screenRows; ++r) {
            if (r == 4 || r == 10 || r == 11) continue;
            for (int c = 1; c <= console::screenColumns; ++c)
                if (screen_->cell(r, c).ch != U' ') ++shot.strayCells;
        }
        return shot;
    }

    testkit::ScriptedKeyboard& script_;
    const tune::VirtualClock& clock_;
    const TickDisplay& display_;
    const Screen* screen_ = nullptr;
    std::vector<Shot> shots_;
};

class Roll : public ::testing::Test {
  protected:
    Roll() { log.watch(console.screen()); }

    // Runs one roll that a key typed at `keyTick` ends; returns the frames it showed.
    std::vector<Shot> rollUntil(std::uint64_t keyTick) {
        keys.at(keyTick, Key::character(U'q'));
        const std::size_t before = log.shots().size();
        runCreditsRoll(services, run);
        return {log.shots().begin() + static_cast<std::ptrdiff_t>(before), log.shots().end()};
    }

    tune::VirtualClock clock;
    tune::SilentVoice voice;
    tune::TunePlayer player{clock, voice};
    testkit::ScriptedKeyboard keys{clock};
    RunState run;
    TickDisplay display{clock, run};
    KeyTestLog log{keys, clock, display};
    console::TextConsole console{display, log};
    console::NoPacer pacer;
    Services services{console, player, pacer};
};

const Shot& frameOf(const std::vector<Shot>& shots, int pass, int frame) {
    return shots.at(static_cast<std::size_t>(pass) * framesPerPass +
                    static_cast<std::size_t>(frame));
}

// Idle player at tick 0: the empty pass takes 2188 ticks (its first frame is replaced at once),
// every later pass 53 * 19 + 1200 = 2207.
constexpr std::uint64_t passStart(int pass) {
    return pass == 0 ? 0 : 2188 + static_cast<std::uint64_t>(pass - 1) * 2207;
}

TEST_F(Roll, FirstPassShowsTheTitleAloneThenEveryRowInTurnAndRowOneAgain) {
    // Passes 0 to 8, then a few frames of pass 9.
    const std::vector<Shot> shots = rollUntil(passStart(9) + 50);
    ASSERT_EQ(shots.size(), 9U * framesPerPass + 3U);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        const int pass = static_cast<int>(i) / framesPerPass;
        SCOPED_TRACE("pass " + std::to_string(pass) + ", frame " +
                     std::to_string(i % framesPerPass));
        // Printed in phase one only, the title stays through phase two.
        EXPECT_EQ(shot.title.text, texts::creditsTitle);
        EXPECT_EQ(shot.title.column, 10);
        EXPECT_EQ(shot.title.colour, 9);
        EXPECT_EQ(shot.strayCells, 0);
        if (pass == 0) {
            EXPECT_EQ(shot.role.column, 0);
            EXPECT_EQ(shot.name.column, 0);
            continue;
        }
        const texts::CreditRow& row = texts::creditRows[static_cast<std::size_t>((pass - 1) % 8)];
        EXPECT_EQ(shot.role.text, row.role);
        EXPECT_EQ(shot.name.text, row.name);
        EXPECT_EQ(shot.role.colour, 10);
        EXPECT_EQ(shot.name.colour, 12);
    }
    EXPECT_EQ(run.credits.creditIndex, 1);
}

TEST_F(Roll, LinesSlideInMeetAtColumnTwentyNineAndSlideApart) {
    const std::vector<Shot> shots = rollUntil(passStart(9) + 50);
    ASSERT_GE(shots.size(), 9U * framesPerPass);
    for (const int pass : {1, 8}) {
        for (int frame = 0; frame < framesPerPass; ++frame) {
            const Shot& shot = frameOf(shots, pass, frame);
            // Phase one: role 54 down to 29, name 4 up to 29; phase two: 28 to 2 and 30 to 56.
            EXPECT_EQ(shot.role.column, 54 - frame) << "pass " << pass << ", frame " << frame;
            EXPECT_EQ(shot.name.column, 4 + frame) << "pass " << pass << ", frame " << frame;
        }
    }
    // The longest row at the first and last frames of its phases, spelt out.
    struct Edge {
        int frame, role, name;
    };
    for (const Edge edge : {Edge{0, 54, 4}, Edge{25, 29, 29}, Edge{26, 28, 30}, Edge{52, 2, 56}}) {
        const Shot& shot = frameOf(shots, 8, edge.frame);
        EXPECT_EQ(shot.role.column, edge.role) << edge.frame;
        EXPECT_EQ(shot.name.column, edge.name) << edge.frame;
    }
    const Shot& last = frameOf(shots, 8, framesPerPass - 1);
    EXPECT_EQ(last.name.text, "Pelin rekkaajille :)");  // columns 56 to 75: nothing wraps
}

struct PaceCase {
    const char* name;
    bool afterTitleTune;
    std::uint64_t frameRest;
    std::uint64_t wholeRest;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class RollPace : public Roll, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(RollPace, EachFrameStaysOneRestAndThePauseFollowsTheFirstFrameOfPhaseTwo) {
    const PaceCase& pace = GetParam();
    if (pace.afterTitleTune) {
        player.playNotation(tune::titleTuneFirst);
        player.playNotation(tune::titleTuneSecond);
        clock.advanceBy(1000);  // the game goes on until the tune has run out
        ASSERT_EQ(player.settings().tempo, 200);
    }
    const std::uint64_t entry = clock.now();
    const std::uint64_t passTicks = 53 * pace.frameRest + pace.wholeRest;
    const std::vector<Shot> shots = rollUntil(entry + 3 * passTicks);
    ASSERT_GT(shots.size(), 2U * framesPerPass + 1U);

    EXPECT_EQ(shots[0].drawnAt, entry);
    for (std::size_t i = 0; i + 1 < 2 * framesPerPass + 1; ++i) {
        const int frame = static_cast<int>(i) % framesPerPass;
        std::uint64_t shown = pace.frameRest;
        if (i == 0) shown = 0;  // the player was idle: the entry's first frame is replaced at once
        if (frame == framesWithTitle - 1)
            shown = 2 * pace.frameRest;  // both lines at 29, then the "p1" call
        if (frame == framesWithTitle) shown = pace.wholeRest;  // role at 28, name at 30
        EXPECT_EQ(shots[i + 1].drawnAt - shots[i].drawnAt, shown) << "frame " << i;
    }
    // The pause frame's key test comes at the end of the pause.
    const Shot& pause = frameOf(shots, 1, framesWithTitle);
    EXPECT_EQ(pause.role.column, 28);
    EXPECT_EQ(pause.name.column, 30);
    EXPECT_EQ(pause.testedAt - pause.drawnAt, pace.wholeRest);
}

INSTANTIATE_TEST_SUITE_P(Tempo, RollPace,
                         ::testing::Values(PaceCase{"atTheStartTempo", false, 19, 1200},
                                           PaceCase{"afterTheTitleTune", true, 12, 720}),
                         [](const auto& test) { return std::string(test.param.name); });

struct KeyCase {
    const char* name;
    std::uint64_t keyTick;
    std::size_t framesShown;
    std::uint64_t leftAt;
    int roleColumn;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class RollKey : public Roll, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RollKey, KeyIsTakenAtTheNextKeyTestAndOnlyOneKeyIsTaken) {
    const KeyCase& c = GetParam();
    keys.at(c.keyTick, Key::character(U'q'));
    keys.at(c.keyTick, Key::character(U'1'));
    runCreditsRoll(services, run);
    const std::vector<Shot>& shots = log.shots();
    ASSERT_EQ(shots.size(), c.framesShown);
    EXPECT_EQ(clock.now(), c.leftAt);
    EXPECT_EQ(shots.back().role.column, c.roleColumn);
    EXPECT_EQ(run.creditsSuffix, " uudestaan");
    EXPECT_EQ(display.suffixAtFirstDraw(), " uudestaan");
    EXPECT_EQ(console.pollKey(), Key::character(U'1'));
}

// Pass 1 (row 1) starts at 2188: its frame 25 is tested at 2682, the "p1" call returns at 2701
// and the pause frame (frame 26) is tested at 3901.
INSTANTIATE_TEST_SUITE_P(Keys, RollKey,
                         ::testing::Values(KeyCase{"waitingBeforeTheFirstFrame", 0, 1, 0, 0},
                                           KeyCase{"duringTheP1Call", 2690, 53 + 27, 3901, 28},
                                           KeyCase{"duringTheLongPause", 3000, 53 + 27, 3901, 28},
                                           KeyCase{"justAfterThePause", 3902, 53 + 28, 3920, 27}),
                         [](const auto& test) { return std::string(test.param.name); });

struct ReentryCase {
    const char* name;
    std::uint64_t leaveTick;
    std::string_view role;  // of the pass that the next entry starts with, then the one after
    std::string_view nameText;
    std::string_view nextRole;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const ReentryCase& c, std::ostream* out) {
    *out << c.name;
}

class RollReentry : public Roll, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(RollReentry, NextEntryStartsTheRowThatWasShowingFromItsStart) {
    const ReentryCase& c = GetParam();
    const std::vector<Shot> first = rollUntil(c.leaveTick);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.back().role.text, c.role);
    ASSERT_LT(first.size() % framesPerPass,
              std::size_t{framesWithTitle});  // left in phase one, mid-pass

    const std::vector<Shot> again = rollUntil(clock.now() + 2300);
    ASSERT_GT(again.size(), framesPerPass + 1U);
    EXPECT_EQ(again[0].role.text, c.role);
    EXPECT_EQ(again[0].name.text, c.nameText);
    if (!c.role.empty()) {
        EXPECT_EQ(again[0].role.column, 54);
        EXPECT_EQ(again[0].name.column, 4);
    }
    EXPECT_EQ(again[framesPerPass].role.text, c.nextRole);
}

INSTANTIATE_TEST_SUITE_P(Rows, RollReentry,
                         ::testing::Values(ReentryCase{"duringTheEmptyPass", 100, "", "",
                                                       "Ohjelmointi"},
                                           ReentryCase{"duringRowFive", passStart(5) + 300,
                                                       "Musiikki", "Dunvexo Software", "Äänet"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Roll, PositionThatCannotBeStartsOverWithTheEmptyPass) {
    for (const int index : {-3, 9, 42}) {
        run.credits = {index, "x", "y"};
        const std::vector<Shot> shots = rollUntil(clock.now() + 100);
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots.back().role.column, 0) << index;
        EXPECT_EQ(run.credits.creditIndex, 0) << index;
    }
}

TEST(CreditsTexts, FitTheirRows) {
    EXPECT_EQ(console::utf8Length(texts::creditsTitle), 55U);  // row 4, columns 10 to 64
    EXPECT_EQ(texts::roleEraser, std::string(26, ' '));
    EXPECT_EQ(texts::nameEraser, " ");
    std::size_t longestRole = 0;
    std::size_t longestName = 0;
    for (const texts::CreditRow& row : texts::creditRows) {
        longestRole = std::max(longestRole, console::utf8Length(row.role));
        longestName = std::max(longestName, console::utf8Length(row.name));
    }
    // The eraser must cover the longest role; the longest name at column 56 must not wrap.
    EXPECT_EQ(longestRole, 19U);
    EXPECT_EQ(longestName, 20U);
}

}  // namespace
}  // namespace shell
