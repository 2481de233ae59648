// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/StoryScreen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "console/QueuedKeyboard.h"
#include "console/Utf8.h"
#include "shell/StoryTexts.h"
#include "tests/support/ScreenText.h"

namespace shell {
namespace {

using console::Key;
using testkit::rowText;

// Checks the story screen through the console's screen model: where each text stands, its colours,
// the blank rows around it, and that leaving takes a single key. The key is queued before the
// call, since the screen draws first and then waits. A text's place is checked by building the
// expected row, with blanks up to its column, and comparing it whole.
std::string at(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

TEST(StoryScreen, HeadingPlotAndPromptInTheirColours) {
    console::NullDisplay display;
    console::QueuedKeyboard keys{Key::character(U'a')};
    console::TextConsole console{display, keys};
    runStoryScreen(console);

    const console::Screen& s = console.screen();
    EXPECT_EQ(rowText(s, 5), at(15, "Korvalantis: Rastavor Nyxheldon - JUONI"));
    EXPECT_EQ(s.cell(5, 15).foreground, 12);
    for (int i = 0; i < 7; ++i) {
        const int row = 8 + i;
        // The row is compared with the table's own line, so the wording may change without
        // changing the test.
        EXPECT_EQ(rowText(s, row), at(5, texts::storyLines[static_cast<std::size_t>(i)])) << row;
        EXPECT_EQ(s.cell(row, 5).foreground, 10) << row;
    }
    EXPECT_EQ(rowText(s, 16), at(10, "Press a button to continue"));
    EXPECT_EQ(s.cell(16, 10).foreground, 8);
    // The 16 rows that hold no text; an eighth plot line would show up in row 15.
    for (const int row : {1, 2, 3, 4, 6, 7, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
        EXPECT_EQ(rowText(s, row), "") << row;
    }
    for (int r = 1; r <= console::screenRows; ++r) {
        for (int c = 1; c <= console::screenColumns; ++c) {
            ASSERT_EQ(s.cell(r, c).background, 0) << r << "," << c;
        }
    }
}

TEST(StoryScreen, AnyKeyLeavesAndOnlyThatKeyIsTaken) {
    // Keys of several kinds: control keys, extended ones and a letter outside ASCII.
    const Key leavingKeys[] = {console::escKey,   console::enterKey, Key::extended(72),
                               Key::extended(59), Key::character(3), Key::character(U'ä')};
    for (const Key key : leavingKeys) {
        console::NullDisplay display;
        console::QueuedKeyboard keys{key, Key::character(U'1')};
        console::TextConsole console{display, keys};
        runStoryScreen(console);
        // Two keys went in, so one left means that the screen took just the first and the next
        // screen still gets the other.
        EXPECT_EQ(keys.waiting(), 1U) << key.describe();
    }
}

TEST(StoryTexts, PlotLinesFitTheirRowsAndEndWithASmiley) {
    for (const std::string_view line : texts::storyLines) {
        const std::size_t length = console::utf8Length(line);
        EXPECT_GE(length, 36U) << line;
        // From column 5, 51 characters end at column 55, well inside the row.
        EXPECT_LE(length, 51U) << line;  // from column 5
    }
    EXPECT_TRUE(texts::storyLines.back().ends_with(":)"));
}

}  // namespace
}  // namespace shell
