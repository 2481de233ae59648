// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "docs/tools/ScreenPicture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "console/CellPainter.h"
#include "console/Colours.h"
#include "console/Palette.h"

namespace pictures {

namespace {

// The terminal's own default colours stand for the console's start, white on black.
constexpr int defaultForeground = console::colour::white;
constexpr int defaultBackground = console::colour::black;

// Row and column serve only the error message.
std::uint8_t colourOf(int colour, int fallback, int row, int column) {
    // The default is replaced before the range check, so a cell that never set a colour passes as
    // one of the 16.
    if (colour == e2e::defaultColour) colour = fallback;
    // The result later picks an entry of cgaPalette, so the palette's own size is the limit. This
    // also makes the narrowing to eight bits lossless.
    if (colour < 0 || colour >= static_cast<int>(console::cgaPalette.size())) {
        throw std::runtime_error("row " + std::to_string(row) + " column " +
                                 std::to_string(column) + " has a colour outside the 16");
    }
    return static_cast<std::uint8_t>(colour);
}

}  // namespace

// Works in three steps: copies the terminal's cells, lets the console painter turn them into a
// frame of palette indexes, then enlarges that frame. A bad colour throws in the first step,
// before anything is painted.
Image paintScreen(const e2e::VtermScreen& screen, int scale) {
    std::array<console::Cell,
               static_cast<std::size_t>(console::screenRows * console::screenColumns)>
        cells{};
    for (int row = 1; row <= console::screenRows; ++row) {
        for (int column = 1; column <= console::screenColumns; ++column) {
            const e2e::ScreenCell shown = screen.cell(row, column);
            // Terminal rows and columns count from 1, the array from 0: with 80 columns, row 2
            // column 1 goes to index 80.
            cells[static_cast<std::size_t>((row - 1) * console::screenColumns + column - 1)] = {
                shown.ch, colourOf(shown.foreground, defaultForeground, row, column),
                colourOf(shown.background, defaultBackground, row, column), shown.blinkAttribute};
        }
    }
    console::IndexedFrame frame;
    console::paintCells(frame, cells, console::BlinkPhase::shown);
    Image image(console::frameWidth * scale, console::frameHeight * scale, PixelFormat::rgb);
    for (int y = 0; y < console::frameHeight; ++y) {
        for (int x = 0; x < console::frameWidth; ++x) {
            // At scale 2, frame pixel (3, 1) covers columns 6 to 7 and rows 2 to 3, so the squares
            // meet without gaps or overlap.
            image.fillRect(x * scale, y * scale, scale, scale,
                           opaque(console::cgaPalette[frame.at(x, y)]));
        }
    }
    return image;
}

}  // namespace pictures
