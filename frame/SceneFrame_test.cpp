// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/SceneFrame.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <tuple>

#include "console/QueuedKeyboard.h"
#include "tests/support/ScreenText.h"

namespace frame {
namespace {

using testkit::rowText;

// Checks what the wipe, the header bar and the scene opening leave on the screen, at the cursor
// and in the colours. The fixture joins a TextConsole to a NullDisplay, so the tests read the
// console's own Screen. Each test first calls drawPreviousScreen, because leftover text shows
// which rows an operation repaints and which it keeps.
class SceneFrameTest : public ::testing::Test {
  protected:
    // A previous screen with text on every row, including 24 and 25.
    void drawPreviousScreen(int background) {
        console_.setColour(7, background);
        console_.clearScreen();
        // These 23 line ends bring the cursor to row 24, so that row is printed inline, without a
        // line end that could scroll the rows up.
        for (int row = 1; row <= 23; ++row) console_.printLine("rivi " + std::to_string(row));
        console_.printInline("rivi 24");
        console_.locate(25, 1);
        console_.printInline("rivi 25");
    }

    console::NullDisplay display_;
    console::NoPacer pacer_;
    console::QueuedKeyboard keyboard_;
    // Declared last: members are initialised in declaration order, and the console is built from
    // the display and keyboard.
    console::TextConsole console_{display_, keyboard_};
};

TEST_F(SceneFrameTest, OpenSceneKeepsRowsTwentyFourAndFiveAndStartsTextOnRowFive) {
    drawPreviousScreen(0);
    // A copy, since openScene changes the console's screen and rows 24 and 25 are compared with it
    // afterwards.
    const console::Screen before = console_.screen();
    openScene(console_, pacer_);
    const console::Screen& screen = console_.screen();

    // The last star stands in column 74 and only spaces follow, which rowText's result does not
    // carry.
    EXPECT_EQ(rowText(screen, 1), std::string(titleLine.substr(0, 74)));
    for (int row = 2; row <= 23; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.cell(row, column).ch, U'█');
            ASSERT_EQ(screen.cell(row, column).foreground, 0);
        }
    }
    for (int row = 24; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(screen.cell(row, column), before.cell(row, column));
    }

    // Printing without a locate proves that openScene itself left the cursor and colours ready.
    console_.printLine("Tervetuloa");
    EXPECT_EQ(rowText(screen, 5).substr(0, 10), "Tervetuloa");
    EXPECT_EQ(screen.cell(5, 1).foreground, 9);
    EXPECT_EQ(screen.cell(5, 1).background, 0);
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// What each operation leaves behind, whatever background it starts on.
struct LeftBehind {
    const char* name;
    std::function<void(console::TextConsole&, console::Pacer&)> operation;
    int row;
    int column;
    int foreground;
    int background;  // -1: the one the operation started with
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const LeftBehind& c, std::ostream* out) {
    *out << c.name;
}

class FrameOperation : public SceneFrameTest,
                       public ::testing::WithParamInterface<std::tuple<LeftBehind, int>> {};

TEST_P(FrameOperation, LeavesCursorAndColours) {
    const auto& [expected, startBackground] = GetParam();
    drawPreviousScreen(startBackground);
    expected.operation(console_, pacer_);
    const console::Screen& screen = console_.screen();
    EXPECT_EQ(screen.cursorRow(), expected.row);
    EXPECT_EQ(screen.cursorColumn(), expected.column);
    EXPECT_EQ(screen.foreground(), expected.foreground);
    // The wipe's entry holds -1, so a start on 2 expects 2 back; openScene's 0 is not negative and
    // expects black from either start.
    EXPECT_EQ(screen.background(), expected.background < 0 ? startBackground : expected.background);
}

const LeftBehind operations[] = {
    {"wipeScreen", wipeScreen, 24, 1, 0, -1},
    {"drawHeaderBar", [](console::TextConsole& c, console::Pacer&) { drawHeaderBar(c); }, 2, 1, 13,
     1},
    {"openScene", openScene, 5, 1, 9, 0},
};

// Three operations on two backgrounds give six tests, named like wipeScreen_on2. Background 2 is
// needed to tell a kept background from one set to black.
INSTANTIATE_TEST_SUITE_P(EachStartingBackground, FrameOperation,
                         ::testing::Combine(::testing::ValuesIn(operations),
                                            ::testing::Values(0, 2)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_on" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace frame
