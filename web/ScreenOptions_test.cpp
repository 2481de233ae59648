// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/ScreenOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace web {
namespace {

// Builds screens from a few rows of text, each printed from column 1, and checks what offeredKeys
// and rowText read back from them. Rows not listed stay as a new screen has them.
console::Screen screenOf(std::initializer_list<std::pair<int, std::string_view>> rows) {
    console::Screen screen;
    for (const auto& [row, text] : rows) {
        screen.moveTo(row, 1);
        screen.print(text, console::LineEnd::none);
    }
    return screen;
}

TEST(ScreenOptions, MenuOptionsInReadingOrder) {
    // Row 8 holds two options split by a gap of four blanks. The single blanks inside "4: Äänet:
    // POIS PÄÄLTÄ" do not end its label.
    const auto screen = screenOf({{3, "  Korvalantis - 1998"},
                                  {5, "     1: Peliin!"},
                                  {6, "     2: Juoni"},
                                  {8, "3: Tekijät    4: Äänet: POIS PÄÄLTÄ"}});
    const std::vector<OfferedKey> expected = {{U'1', "1: Peliin!"},
                                              {U'2', "2: Juoni"},
                                              {U'3', "3: Tekijät"},
                                              {U'4', "4: Äänet: POIS PÄÄLTÄ"}};
    EXPECT_EQ(offeredKeys(screen), expected);
}

TEST(ScreenOptions, AQuestionOffersYesAndNo) {
    const std::vector<OfferedKey> expected = {{U'y', "Y"}, {U'n', "N"}};
    EXPECT_EQ(offeredKeys(screenOf({{12, "Wanna see/hear the intro? Y/N"}})), expected);
}

// Rows 1, 2 and 4 begin with a letter and have no gap, so their digits are not tested. Row 3 fails
// on the range 1 to 9, and row 5 on the second blank after its colon.
TEST(ScreenOptions, TextThatOnlyLooksLikeAnOptionIsNone) {
    const auto screen = screenOf({{1, "Kello on 12:30"},
                                  {2, "OSA 1:"},
                                  {3, "0: nolla"},
                                  {4, "Vuonna 1998: ei mitään"},
                                  {5, "7:  kaksi väliä"}});
    EXPECT_TRUE(offeredKeys(screen).empty());
}

// The leading block reads as a blank, which makes the digit the row's first character. The three
// at the end become trailing blanks and stay out of the label.
TEST(ScreenOptions, OptionsAmongTheWipesBlocks) {
    const auto screen = screenOf({{6, "\u25881: Home, sweet home..\u2588\u2588\u2588"}});
    EXPECT_EQ(offeredKeys(screen), (std::vector<OfferedKey>{{U'1', "1: Home, sweet home.."}}));
}

TEST(ScreenOptions, RowTextDropsBlocksAndTrailingBlanks) {
    EXPECT_EQ(rowText(screenOf({{2, "  Äänet \u2584\u2580 "}}), 2), "  Äänet");
    // An untouched row is all blanks, the case where rowText finds no last character to keep.
    EXPECT_EQ(rowText(console::Screen{}, 25), "");
}

}  // namespace
}  // namespace web
