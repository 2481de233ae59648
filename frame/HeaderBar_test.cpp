// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/HeaderBar.h"

#include <gtest/gtest.h>

#include <string>

#include "console/QueuedKeyboard.h"
#include "console/Utf8.h"
#include "tests/support/ScreenText.h"

namespace frame {
namespace {

using testkit::cellsText;
using testkit::rowText;

// Checks drawHeaderBar by reading back the cells, cursor and colours it leaves in the console's
// screen. Each fixture test draws the bar once over the screen the constructor prepared, then
// looks at row 1, at the rows below it, or at where later prints land. The last test needs no
// console, because it looks at the titleLine constant alone.
class HeaderBarTest : public ::testing::Test {
  protected:
    // A screen with something on rows 1 and 2, so a stray write or a missed cell shows.
    HeaderBarTest() {
        console_.setColour(7, 2);
        console_.clearScreen();
        // Exactly 80 characters, so the line end leaves the cursor on row 2 and the next text
        // lands there.
        console_.printLine(std::string(80, 'x'));
        console_.printLine("row two");
    }

    // console_ is built from the display and the keyboard, so both must be declared before it.
    console::NullDisplay display_;
    console::QueuedKeyboard keyboard_;
    console::TextConsole console_{display_, keyboard_};
};

// The finished bar, column range by column range, all on background 1.
struct BarSpan {
    int first;
    int last;
    std::string content;
    int foreground;
};

// The ranges join from column 1 to 80 without a gap, so each cell is checked once. The stretches
// in 12 are the title line itself, showing wherever no accent was printed over it.
const BarSpan finishedBar[] = {
    {1, 4, "    ", 12},     {5, 5, "*", 10},
    {6, 6, " ", 12},        {7, 38, "Korvalantis - Rastavor Nyxheldon", 12},
    {39, 39, " ", 12},      {40, 40, "*", 10},
    {41, 41, " ", 12},      {42, 67, "Vornkel Studios production", 14},
    {68, 68, " ", 12},      {69, 72, "1998", 13},
    {73, 73, " ", 12},      {74, 74, "*", 10},
    {75, 80, "      ", 12},
};

TEST_F(HeaderBarTest, DrawsEveryCellOfRowOneInItsColour) {
    drawHeaderBar(console_);
    const console::Screen& screen = console_.screen();
    for (const BarSpan& span : finishedBar) {
        SCOPED_TRACE("columns " + std::to_string(span.first) + " to " + std::to_string(span.last));
        // Both ends count: columns 7 to 38 are 38 - 7 + 1 = 32 cells, the length of the title.
        EXPECT_EQ(cellsText(screen, 1, span.first, span.last - span.first + 1), span.content);
        for (int column = span.first; column <= span.last; ++column) {
            const console::Cell& cell = screen.cell(1, column);
            EXPECT_EQ(cell.foreground, span.foreground) << "column " << column;
            EXPECT_EQ(cell.background, 1) << "column " << column;
            EXPECT_FALSE(cell.blink) << "column " << column;
        }
    }
}

TEST_F(HeaderBarTest, TouchesNoOtherRowAndLeavesCursorAndColours) {
    drawHeaderBar(console_);
    const console::Screen& screen = console_.screen();
    EXPECT_EQ(rowText(screen, 2), "row two");
    EXPECT_EQ(screen.cell(2, 1).background, 2);
    EXPECT_EQ(rowText(screen, 3), "");
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // The last accent drawn, "1998", is light magenta, and nothing resets the colour after it.
    EXPECT_EQ(screen.foreground(), 13);
    EXPECT_EQ(screen.background(), 1);
}

TEST_F(HeaderBarTest, EmptyLineThenTextLandsOnRowThree) {
    drawHeaderBar(console_);
    // The bar leaves the cursor on row 2, so this empty line only steps over that row and must not
    // erase it.
    console_.printLine();
    console_.printLine("Valitsepa");
    EXPECT_EQ(rowText(console_.screen(), 2), "row two");
    EXPECT_EQ(rowText(console_.screen(), 3).substr(0, 9), "Valitsepa");
    EXPECT_EQ(console_.screen().cursorRow(), 4);
}

TEST(HeaderTitleLine, IsEightyCharactersWithFourSpacesBeforeAndSixAfter) {
    EXPECT_EQ(console::utf8Length(titleLine), 80U);
    // Positions count from 0: 4 is the star in column 5, and 73 is the star in column 74, which
    // leaves 80 - 74 = 6 spaces.
    EXPECT_EQ(titleLine.find_first_not_of(' '), 4U);
    EXPECT_EQ(titleLine.find_last_not_of(' '), 73U);
}

}  // namespace
}  // namespace frame
