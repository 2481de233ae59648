// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/CellPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ios>
#include <set>
#include <string>
#include <vector>

namespace console {
namespace {

// A cell's pixels as text, one string per pixel row: '#' for the foreground, '.' for the
// background, '?' for anything else.
std::vector<std::string> cellPicture(const IndexedFrame& frame, int row, int column,
                                     std::uint8_t foreground, std::uint8_t background) {
    std::vector<std::string> lines;
    for (int y = 0; y < glyphHeight; ++y) {
        std::string line;
        for (int x = 0; x < glyphWidth; ++x) {
            const std::uint8_t pixel =
                frame.at((column - 1) * glyphWidth + x, (row - 1) * glyphHeight + y);
            // The foreground is compared first, so if both colours were equal the whole cell would
            // read as '#'. Callers pass two different colours.
            line += pixel == foreground ? '#' : pixel == background ? '.' : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

// Give colours from 0 to 15 only: paintCell masks the numbers it paints, while the picture is
// compared with the unmasked ones.
std::vector<std::string> paintedAlone(Cell cell, BlinkPhase phase = BlinkPhase::shown) {
    IndexedFrame frame;
    paintCell(frame, 1, 1, cell, phase);
    return cellPicture(frame, 1, 1, cell.foreground, cell.background);
}

// The expected picture of a cell whose upper eight pixel rows all equal `top` and whose lower
// eight all equal `bottom`.
std::vector<std::string> rows(const std::string& top, const std::string& bottom) {
    std::vector<std::string> lines(glyphHeight / 2, top);
    lines.insert(lines.end(), glyphHeight / 2, bottom);
    return lines;
}

struct GlyphCase {
    char32_t ch;
    std::vector<std::string> picture;
};

const std::vector<GlyphCase> glyphCases = {
    {U'█', rows("########", "########")},
    {U'▀', rows("########", "........")},
    {U'▄', rows("........", "########")},
    {U' ', rows("........", "........")},
    // The VGA's two-pixel stems.
    {U'A',
     {"........", "........", "...#....", "..###...", ".##.##..", "##...##.", "##...##.",
      "#######.", "##...##.", "##...##.", "##...##.", "##...##.", "........", "........",
      "........", "........"}},
    {U'ö',
     {"........", "........", "##...##.", "........", "........", ".#####..", "##...##.",
      "##...##.", "##...##.", "##...##.", "##...##.", ".#####..", "........", "........",
      "........", "........"}},
    // A descender reaches the cell's last rows but one.
    {U'g',
     {"........", "........", "........", "........", "........", ".###.##.", "##..##..",
      "##..##..", "##..##..", "##..##..", "##..##..", ".#####..", "....##..", "##..##..",
      ".####...", "........"}},
};

TEST(CellPainter, DrawsGlyphsAndBlocksExactly) {
    for (const GlyphCase& c : glyphCases) {
        // Neither colour is 0, the value a fresh frame is filled with, so a pixel the painter
        // missed would show as '?'.
        EXPECT_EQ(paintedAlone({c.ch, 14, 1, false}), c.picture) << static_cast<unsigned>(c.ch);
    }
}

TEST(CellPainter, EveryGlyphOfTheGameIsItsOwnAndStaysInItsCell) {
    // The 95 printable ASCII characters from space to tilde, then three letters and three blocks:
    // 101 pictures that must all differ.
    std::u32string characters;
    for (char32_t ch = U' '; ch <= U'~'; ++ch) characters += ch;
    characters += U"äÄö█▄▀";
    std::set<std::vector<std::string>> seen;
    for (const char32_t ch : characters) {
        IndexedFrame frame;
        // A cell away from the edges has neighbours on all four sides, so paint spilling over in
        // any direction lands on pixels the count below examines.
        paintCell(frame, 12, 40, {ch, 15, 1, false}, BlinkPhase::shown);
        const auto picture = cellPicture(frame, 12, 40, 15, 1);
        // insert reports false in `second` when an equal picture is already in the set, which
        // means two characters look alike.
        EXPECT_TRUE(seen.insert(picture).second)
            << "same picture as another: U+" << std::hex << static_cast<unsigned>(ch);
        int lit = 0;
        for (const std::string& line : picture) {
            EXPECT_EQ(line.find('?'), std::string::npos);
            lit += static_cast<int>(std::count(line.begin(), line.end(), '#'));
        }
        // Holds both ways: the space must light no pixel, and every other character must light at
        // least one.
        EXPECT_EQ(lit == 0, ch == U' ') << static_cast<unsigned>(ch);
        // Nothing outside the cell was touched.
        int outside = 0;
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                // Column 40 covers x from 312 to 319 and row 12 covers y from 176 to 191, written
                // out here independently of cellPicture.
                const bool inCell = x >= 39 * glyphWidth && x < 40 * glyphWidth &&
                                    y >= 11 * glyphHeight && y < 12 * glyphHeight;
                // The frame starts as all zeros and both painted colours are nonzero, so any other
                // value out here was written by the painter.
                if (!inCell && frame.at(x, y) != 0) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << static_cast<unsigned>(ch);
    }
}

TEST(CellPainter, EachColourAsForegroundAndBackground) {
    for (std::uint8_t colour = 0; colour < 16; ++colour) {
        // The second colour has to differ from the first, or foreground and background could not
        // be told apart; 7 serves for all but colour 7 itself, which is paired with 0.
        const std::uint8_t other = colour == 7 ? 0 : 7;
        EXPECT_EQ(paintedAlone({U'█', colour, other, false}), rows("########", "########"));
        EXPECT_EQ(paintedAlone({U' ', other, colour, false}), rows("........", "........"));
        EXPECT_EQ(paintedAlone({U'▀', colour, other, false}), rows("########", "........"));
        // A glyph shows exactly its two colours.
        IndexedFrame frame;
        paintCell(frame, 1, 1, {U'W', colour, other, false}, BlinkPhase::shown);
        std::set<std::uint8_t> shown;
        for (int y = 0; y < glyphHeight; ++y) {
            for (int x = 0; x < glyphWidth; ++x) shown.insert(frame.at(x, y));
        }
        // Equality of the sets demands that both colours occur and that no third one does.
        EXPECT_EQ(shown, (std::set<std::uint8_t>{colour, other})) << int{colour};
    }
}

TEST(CellPainter, BlinkingCellsHideTheirCharacterInTheHiddenPhaseOnly) {
    // The letter goes through the glyph bitmap and the blocks through the row fill, so hiding is
    // checked on both paths of paintCell.
    for (const char32_t ch : {U'A', U'█', U'▄'}) {
        const Cell blinking{ch, 14, 1, true};
        const Cell steady{ch, 14, 1, false};
        EXPECT_EQ(paintedAlone(blinking, BlinkPhase::shown), paintedAlone(steady));
        EXPECT_EQ(paintedAlone(blinking, BlinkPhase::hidden), rows("........", "........"));
        // A cell without the blink flag must ignore the phase; otherwise all text would flicker
        // along with the blinking cells.
        EXPECT_EQ(paintedAlone(steady, BlinkPhase::hidden), paintedAlone(steady));
    }
}

TEST(CellPainter, ACharacterOutsideTheFontShowsTheReplacementGlyph) {
    // First the lookup itself must fall back, then the painted picture must match the
    // replacement's, and finally that picture must not be blank, since a blank one would hide the
    // missing character.
    EXPECT_EQ(glyphOf(U'☃').ch, U'\uFFFD');
    EXPECT_EQ(paintedAlone({U'☃', 7, 0, false}), paintedAlone({U'\uFFFD', 7, 0, false}));
    EXPECT_NE(paintedAlone({U'☃', 7, 0, false}), paintedAlone({U' ', 7, 0, false}));
}

TEST(CellPainter, PaintsTheScreenCellByCell) {
    Screen screen;
    // 30 is 14 + 16: the cells are expected to come out with foreground 14 and the blink flag set,
    // as the expected frame below spells out.
    screen.setForeground(30);
    screen.setBackground(2);
    screen.clear();
    // Two characters from column 79 fill the row exactly to column 80, so the last cell of the
    // screen is covered too.
    screen.moveTo(25, 79);
    screen.print("ä█", LineEnd::none);
    IndexedFrame frame;
    paintScreen(frame, screen, BlinkPhase::shown);
    IndexedFrame expected;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            // The expected frame is built with paintCell itself, so this test checks which cell
            // goes where and leaves the shapes to the tests above.
            paintCell(expected, row, column, {U' ', 14, 2, true}, BlinkPhase::shown);
        }
    }
    paintCell(expected, 25, 79, {U'ä', 14, 2, true}, BlinkPhase::shown);
    paintCell(expected, 25, 80, {U'█', 14, 2, true}, BlinkPhase::shown);
    EXPECT_EQ(frame, expected);
    // These two corners are checked against plain numbers, independent of paintCell's placement:
    // the full block reaches the very last pixel, and the first pixel is the background of a
    // space.
    EXPECT_EQ(frame.at(frameWidth - 1, frameHeight - 1), 14);
    EXPECT_EQ(frame.at(0, 0), 2);
}

}  // namespace
}  // namespace console
