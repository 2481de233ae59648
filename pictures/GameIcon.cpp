// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "pictures/GameIcon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "console/Colours.h"

namespace pictures {

namespace {

namespace colour = console::colour;

// Builds the icon from pictures made of letters: each letter is looked up as a colour number, two
// rows of letters at a time become one row of character cells, and the console's painter draws
// those into a frame. An empty square is painted black like a real black one, so a separate mask
// records which pixels are picture. Frame and mask then go together to averaged, which scales them
// to the size asked for.
constexpr std::array<std::pair<char, int>, 8> squareColours = {{
    {'k', colour::black},
    {'b', colour::blue},
    {'n', colour::brown},
    {'r', colour::red},
    {'G', colour::lightGreen},
    {'R', colour::lightRed},
    {'y', colour::yellow},
    {'W', colour::brightWhite},
}};

// For 16 pixels and its multiples.
constexpr std::array<std::string_view, 16> coarse = {
    "....kkkkk.......",  //
    "..kkWWWWWkk.....",  //
    ".kkWbbbRRWkk....",  //
    ".kWbGGbRrrWk....",  //
    "kWbGGGbbRrrWk...",  //
    "kWbbGGGbrRyWk...",  //
    "kWbbGGbbRyRWk...",  //
    "kWbbbGbbrrrWk...",  //
    "kWbbbbGbRRrWk...",  //
    ".kWbbbGbRRWk....",  //
    ".kkWbbbrrWkkk...",  //
    "..kkWWWWWkknnk..",  //
    "....kkkkk.knnnk.",  //
    "...........knnnk",  //
    "............knnk",  //
    ".............kkk",  //
};

// For 24 pixels and its multiples: the same picture with room for a thicker rim and more fire.
constexpr std::array<std::string_view, 24> fine = {
    "......kkkkkkk...........",  //
    "....kkkWWWWWkkk.........",  //
    "...kkWWWWWWWWWkk........",  //
    "..kkWWbbbbbbrrWWkk......",  //
    ".kkWWbbGGbbbrRrWWkk.....",  //
    ".kWWbbGGGGbbRrRrrWk.....",  //
    "kkWbbGGGGGbbrryRrWkk....",  //
    "kWWbbbGGGGbbRyyRrWWk....",  //
    "kWWbbbbGGbbbrRyRrrWk....",  //
    "kWWbbbbGGGbbRrrrRrWk....",  //
    "kWWbbbbbGGbbrrryRrWk....",  //
    "kWWbbbbbGbbbrRyyRrWk....",  //
    "kkWbbbbbbGbbRrRRrrWkk...",  //
    ".kWWbbbbbGbbrRrRrWWk....",  //
    ".kkWWbbbbbbbRrrrWWkk....",  //
    "..kkWWbbbbbbrrrWWkkkk...",  //
    "...kkWWWWWWWWWkknnkkk...",  //
    "....kkkWWWWWkkkknnnkk...",  //
    "......kkkkkkk..kknnnkk..",  //
    "................kknnnkk.",  //
    ".................kknnnkk",  //
    "..................kknnnk",  //
    "...................kknnn",  //
    "....................kknk",  //
};

// So 16 rows of letters make a side of 128 pixels and 24 rows one of 192.
constexpr int squareSide = console::glyphHeight / 2;  // a half cell: 8 x 8 pixels

// No value means an empty square, while an unknown letter throws, so a typing slip in a picture
// cannot pass as transparency.
std::optional<int> colourOf(char letter) {
    if (letter == '.') return std::nullopt;
    for (const auto& [name, number] : squareColours) {
        if (name == letter) return number;
    }
    throw std::invalid_argument(std::string("not a colour of the icon: ") + letter);
}

// A cell showing two squares, one above the other, as the game would print it.
console::Cell cellOf(std::optional<int> top, std::optional<int> bottom) {
    // Black stands in for an empty square because a cell must have some colour; the mask hides it
    // later.
    const auto upper = static_cast<std::uint8_t>(top.value_or(colour::black));
    const auto lower = static_cast<std::uint8_t>(bottom.value_or(colour::black));
    // Backgrounds are the dark eight.
    if (upper == lower) return {U'█', upper, colour::black, false};
    // Equal colours are settled before this, which lets two bright squares of the same colour
    // share a cell. Bright white (15) over blue (1) becomes an upper half block, 15 on 1.
    if (lower <= colour::white) return {U'▀', upper, lower, false};
    // Reached only when the lower colour is bright: red (4) over bright white (15) becomes a lower
    // half block, 15 on 4.
    if (upper <= colour::white) return {U'▄', lower, upper, false};
    throw std::invalid_argument("two bright colours in one cell");
}

}  // namespace

PaintedSquare paintedSquares(std::span<const std::string_view> rows) {
    const auto count = rows.size();
    // The painting loop reads rows[row + 1], so an odd count would run past the last row.
    if (count == 0 || count % 2 != 0 ||
        count * squareSide > static_cast<std::size_t>(console::frameHeight)) {
        throw std::invalid_argument("an icon's rows of squares come in pairs and fit the frame");
    }
    for (const std::string_view row : rows) {
        // Checked for every row before any painting, since the loops below index each row up to
        // count.
        if (row.size() != count) throw std::invalid_argument("an icon's squares make a square");
    }
    PaintedSquare square;
    // Must be set before the mask is filled, because indexOf multiplies by it.
    square.side = static_cast<int>(count) * squareSide;
    square.opaque.assign(count * count * squareSide * squareSide, false);
    for (std::size_t row = 0; row < count; row += 2) {
        for (std::size_t column = 0; column < count; ++column) {
            const auto top = colourOf(rows[row][column]);
            const auto bottom = colourOf(rows[row + 1][column]);
            // The painter counts cells from 1: letter rows 0 and 1 go to cell row 1, rows 2 and 3
            // to cell row 2.
            console::paintCell(square.frame, static_cast<int>(row / 2) + 1,
                               static_cast<int>(column) + 1, cellOf(top, bottom),
                               console::BlinkPhase::shown);
        }
    }
    for (int y = 0; y < square.side; ++y) {
        for (int x = 0; x < square.side; ++x) {
            // Dividing leads each pixel back to its square: pixel x = 17, y = 9 lies in column 2,
            // row 1.
            const char letter = rows[static_cast<std::size_t>(y / squareSide)]
                                    [static_cast<std::size_t>(x / squareSide)];
            // colourOf has already refused unknown letters, so whatever is not a dot is picture.
            square.opaque[square.indexOf(x, y)] = letter != '.';
        }
    }
    return square;
}

Image gameIcon(int size) {
    if (size < 1) throw std::invalid_argument("an icon of no pixels");
    // The finer picture where it scales by a whole number; the coarser one everywhere else,
    // whose 16 squares stay sharp at the theme's sizes from 32 on.
    if (size % static_cast<int>(fine.size()) == 0) return averaged(paintedSquares(fine), size);
    return averaged(paintedSquares(coarse), size);
}

}  // namespace pictures
