// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "console/Utf8.h"
#include "tests/support/ScreenText.h"

namespace console {
namespace {

using testkit::cellsText;
using testkit::rowText;

// Moves the cursor, prints into a Screen and reads back cells, cursor and dirty rows, so the fit,
// wrap, line-end and scroll rules are checked without a terminal. Single prints run from a table
// through one parameterised test; rules that depend on earlier prints, colours or a clear have
// tests of their own. The last tests put a TextConsole on a display and a queued keyboard, to
// check argument ranges, kept values and key order. Each test builds its own objects, so no state
// carries over.
struct Cursor {
    int row;
    int column;
    bool operator==(const Cursor&) const = default;
};

Cursor cursorOf(const Screen& s) {
    return {s.cursorRow(), s.cursorColumn()};
}

// One print from a given cursor: where the text lands and where the cursor ends.
struct PrintCase {
    const char* name;
    Cursor from;
    std::string text;
    LineEnd lineEnd;
    Cursor textAt;  // where the first character lands
    // Column 81 means the cursor rests past the end of the row, its line end still to come.
    Cursor after;
};

// Shown by name in test lists instead of as raw bytes.
void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintRules : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintRules, PlacesTextAndCursor) {
    const PrintCase& c = GetParam();
    Screen s;
    s.moveTo(c.from.row, c.from.column);
    s.print(c.text, c.lineEnd);
    // Columns are counted in characters, not bytes: "Äänet!" is 6 wide though it takes 8 bytes in
    // UTF-8.
    const auto length = static_cast<int>(utf8Length(c.text));
    // Only the part on the first row is compared; a longer text goes on to the next row.
    const int onRow = std::min(length, pastEndColumn - c.textAt.column);
    // An empty text has no cells to compare, so only its cursor is checked. Both sides are decoded
    // so that substr cuts between characters; for 85 characters from column 1, onRow is min(85, 81
    // - 1) = 80.
    if (onRow > 0) {
        EXPECT_EQ(utf8Decode(cellsText(s, c.textAt.row, c.textAt.column, onRow)),
                  utf8Decode(c.text).substr(0, static_cast<std::size_t>(onRow)));
    }
    EXPECT_EQ(cursorOf(s), c.after);
}

// A text fits when its length is at most 81 minus the starting column: from column 78 that leaves
// 3, so "abc" stays and "abcd" moves down whole. From column 1 nothing moves whole: 85 characters
// fill row 2 and put 5 on row 3, ending at column 6.
const PrintCase printCases[] = {
    {"EightyCharactersLeaveOneRow", {1, 1}, std::string(80, 'x'), LineEnd::after, {1, 1}, {2, 1}},
    {"EndsInColumn80PastTheEnd", {3, 78}, "abc", LineEnd::none, {3, 78}, {3, 81}},
    {"DoesNotFitMovesWhole", {3, 78}, "abcd", LineEnd::none, {4, 1}, {4, 5}},
    {"FitsExactly", {7, 75}, "Äänet!", LineEnd::none, {7, 75}, {7, 81}},
    {"UmlautsCountOnce", {7, 77}, "Äänet", LineEnd::none, {8, 1}, {8, 6}},
    {"EmptyLineIsLineEndOnly", {5, 1}, "", LineEnd::after, {5, 1}, {6, 1}},
    {"LineInColumn80OfRow23", {23, 80}, "█", LineEnd::after, {23, 80}, {24, 1}},
    {"LongTextFromColumn1Continues", {2, 1}, std::string(85, 'y'), LineEnd::none, {2, 1}, {3, 6}},
    {"Row23LineEndDoesNotScroll", {23, 1}, "x", LineEnd::after, {23, 1}, {24, 1}},
};

// googletest needs these names to be unique and made of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screen, PrintRules, ::testing::ValuesIn(printCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Screen, TextThatDoesNotFitLeavesTheOldRowAlone) {
    Screen s;
    s.moveTo(3, 78);
    s.print("QRS", LineEnd::none);
    s.moveTo(3, 78);
    s.print("abcd", LineEnd::none);
    EXPECT_EQ(cellsText(s, 3, 78, 3), "QRS");
    EXPECT_EQ(cellsText(s, 4, 1, 4), "abcd");
}

TEST(Screen, PastTheEndTheNextCharacterGoesToTheNextRow) {
    Screen s;
    s.moveTo(3, 78);
    s.print("abc", LineEnd::none);
    // The cursor stands at column 81, which leaves 81 - 81 = 0 places, so the line end comes
    // before the character is written.
    s.print("d", LineEnd::none);
    EXPECT_EQ(cellsText(s, 4, 1, 1), "d");
    EXPECT_EQ(cursorOf(s), (Cursor{4, 2}));
}

TEST(Screen, LineEndOnRow24ScrollsTheTextWindowOnly) {
    Screen s;
    for (int r = 1; r <= 25; ++r) {
        s.moveTo(r, 1);
        s.print("row" + std::to_string(r), LineEnd::none);
    }
    s.setForeground(14);
    s.setBackground(1);
    s.moveTo(24, 1);
    s.print("last", LineEnd::after);
    EXPECT_EQ(rowText(s, 1), "row2");
    // "last" overwrote only the first four characters of "row24"; the scroll then lifted that line
    // from row 24 to row 23.
    EXPECT_EQ(rowText(s, 23), "last4");
    EXPECT_EQ(rowText(s, 24), "");
    EXPECT_EQ(s.cell(24, 40).background, 1);  // the new row is blank in the current colours
    EXPECT_EQ(rowText(s, 25), "row25");
    EXPECT_EQ(cursorOf(s), (Cursor{24, 1}));
}

TEST(Screen, LineEndOnRow25ScrollsAndMovesToRow24) {
    Screen s;
    s.moveTo(1, 1);
    s.print("top", LineEnd::none);
    s.moveTo(25, 1);
    // Row 25 is not above row 24, so its line end scrolls rows 1 to 24 and puts the cursor on row
    // 24. "top" is pushed out, while "bottom" lies outside the moved cells.
    s.print("bottom", LineEnd::after);
    EXPECT_EQ(rowText(s, 25), "bottom");
    EXPECT_EQ(rowText(s, 1), "");
    EXPECT_EQ(cursorOf(s), (Cursor{24, 1}));
}

TEST(Screen, ClearFillsEveryRowInTheCurrentColours) {
    Screen s;
    s.moveTo(9, 9);
    s.print("junk", LineEnd::none);
    s.setForeground(0);
    s.setBackground(2);
    s.clear();
    for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c <= screenColumns; ++c) {
            // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            ASSERT_EQ(s.cell(r, c), (Cell{U' ', 0, 2, false})) << r << "," << c;
        }
    }
    EXPECT_EQ(cursorOf(s), (Cursor{1, 1}));
}

TEST(Screen, ColoursBeyond15BlinkAndBackgroundsBeyond7Fold) {
    Screen s;
    s.setForeground(30);
    s.setBackground(9);
    s.print("Z", LineEnd::none);
    // Foreground 30 is stored as 30 & 15 = 14 with blink, since it is at least 16; background 9
    // becomes 9 & 7 = 1.
    EXPECT_EQ(s.cell(1, 1), (Cell{U'Z', 14, 1, true}));
}

TEST(Screen, ReportsTheRowsAPrintChanged) {
    Screen s;
    s.takeDirtyRows();
    s.moveTo(3, 78);
    s.print("abcd", LineEnd::after);
    // The text moves whole to row 4, which is bit 3. Row 3 received nothing and row 5 only the
    // cursor, so neither is marked.
    EXPECT_EQ(s.takeDirtyRows(), 1U << 3);
    s.moveTo(5, 1);
    s.print("", LineEnd::after);
    // Above row 24 a line end only moves the cursor; a scroll would have marked rows 1 to 24.
    EXPECT_EQ(s.takeDirtyRows(), 0U);
}

TEST(TextConsole, RefusesArgumentsOutOfRange) {
    NullDisplay display;
    QueuedKeyboard keyboard;
    TextConsole console(display, keyboard);
    EXPECT_THROW(console.locate(0), IllegalFunctionCall);
    EXPECT_THROW(console.locate(26), IllegalFunctionCall);
    EXPECT_THROW(console.locate(5, 81), IllegalFunctionCall);
    EXPECT_THROW(console.locate(5, 0), IllegalFunctionCall);
    EXPECT_THROW(console.setColour(32), IllegalFunctionCall);
    EXPECT_THROW(console.setColour(-1), IllegalFunctionCall);
    EXPECT_THROW(console.setColour(std::nullopt, 16), IllegalFunctionCall);
    // A refused call changes nothing.
    EXPECT_EQ(console.screen().cursorRow(), 1);
    EXPECT_EQ(console.screen().foreground(), 7);
    EXPECT_NO_THROW(console.locate(25, 80));
    EXPECT_NO_THROW(console.setColour(31, 15));
}

TEST(TextConsole, RowOnlyLocateKeepsTheColumnAndOmittedColoursKeepTheirValues) {
    NullDisplay display;
    QueuedKeyboard keyboard;
    TextConsole console(display, keyboard);
    console.locate(3, 17);
    console.locate(5);
    EXPECT_EQ(console.screen().cursorColumn(), 17);
    console.setColour(12, 3);
    console.setColour(std::nullopt, 1);
    EXPECT_EQ(console.screen().foreground(), 12);
    console.setColour(9);
    EXPECT_EQ(console.screen().background(), 1);
}

TEST(TextConsole, KeysComeInOrderThenNone) {
    NullDisplay display;
    QueuedKeyboard keyboard{Key::character(U'1'), Key::character(U'2')};
    TextConsole console(display, keyboard);
    EXPECT_EQ(console.pollKey(), Key::character(U'1'));
    EXPECT_EQ(console.pollKey(), Key::character(U'2'));
    // On an empty queue this keyboard answers a poll with an empty key, but a wait throws.
    EXPECT_EQ(console.pollKey(), Key{});
    EXPECT_THROW(console.waitAnyKey(), InputEnded);
}

}  // namespace
}  // namespace console
