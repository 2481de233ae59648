// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/CellWidth.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <utility>

#include "console/Utf8.h"
#include "tests/e2e/VtermScreen.h"

namespace terminal {
namespace {

std::string utf8(char32_t ch) {
    std::string out;
    console::utf8Append(out, ch);
    return out;
}

// The contract: every character let through moves a terminal's cursor by exactly one cell and
// stands in a cell of its own. Each is written after a base character, so that one a terminal
// would join to it shows too.
TEST(CellWidth, EveryCharacterLetThroughTakesOneCellOnTheTerminal) {
    e2e::VtermScreen terminal(1, 80);
    int accepted = 0;
    for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
        if (!oneCellWide(ch)) continue;
        ++accepted;
        terminal.feed("\x1b[Hx" + utf8(ch));
        ASSERT_EQ(terminal.cursor(), std::pair(1, 3)) << std::hex << "U+" << static_cast<int>(ch);
        ASSERT_EQ(terminal.cell(1, 2).ch, ch) << std::hex << "U+" << static_cast<int>(ch);
    }
    // Most of the world's scripts, not a cautious few.
    EXPECT_GT(accepted, 10'000);
}

struct Sample {
    char32_t from;
    char32_t to;
    bool oneCell;
};

TEST(CellWidth, TheGamesOwnCharactersPassAndMarksAndWideOnesDoNot) {
    const Sample samples[] = {
        {U' ', U'~', true},        {U'ä', U'ä', true},           {U'Ä', U'Ä', true},
        {U'ö', U'ö', true},        {U'█', U'█', true},           {U'▄', U'▄', true},
        {U'▀', U'▀', true},        {U'\uFFFD', U'\uFFFD', true}, {0x00, 0x1F, false},
        {0x7F, 0x9F, false},       {0x0483, 0x0489, false},      {0x0300, 0x036F, false},
        {0x200B, 0x200F, false},   {0x231A, 0x231B, false},      {0x23E9, 0x23EC, false},
        {0x2614, 0x2615, false},   {0x2648, 0x2653, false},      {0x4E00, 0x4E00, false},
        {0xE000, 0xE000, false},   {0xFE0F, 0xFE0F, false},      {0x1F1E6, 0x1F1FF, false},
        {0x1F600, 0x1F600, false}, {0x110000, 0x110000, false},
    };
    for (const Sample& s : samples) {
        for (char32_t ch = s.from; ch <= s.to; ++ch) {
            EXPECT_EQ(oneCellWide(ch), s.oneCell) << std::hex << "U+" << static_cast<int>(ch);
        }
    }
}

}  // namespace
}  // namespace terminal
