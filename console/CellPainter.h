// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/BlinkPhase.h"
#include "console/Font.h"
#include "console/Screen.h"

namespace console {

inline constexpr int frameWidth = screenColumns * glyphWidth;  // 640
inline constexpr int frameHeight = screenRows * glyphHeight;   // 400

// The character screen as pixels: one colour number 0 to 15 per pixel, top row first. It is
// what a CGA text mode shows; a realisation maps the numbers through cgaPalette.
struct IndexedFrame {
    std::vector<std::uint8_t> pixels =
        std::vector<std::uint8_t>(static_cast<std::size_t>(frameWidth * frameHeight), 0);

    [[nodiscard]] std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * frameWidth + x)];
    }
    bool operator==(const IndexedFrame&) const = default;
};

using CellGrid = std::span<const Cell, static_cast<std::size_t>(screenRows* screenColumns)>;

// One cell into its 8x16 rectangle: the background, then the glyph in the foreground. The
// block glyphs fill exactly the whole cell or its upper or lower eight rows; a blinking cell in
// the hidden phase shows its background only.
void paintCell(IndexedFrame& frame, int row, int column, const Cell& cell, BlinkPhase phase);

// Every cell of a grid, row by row from row 1, column 1.
void paintCells(IndexedFrame& frame, CellGrid cells, BlinkPhase phase);
void paintScreen(IndexedFrame& frame, const Screen& screen, BlinkPhase phase);

}  // namespace console
