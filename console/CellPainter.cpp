// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/CellPainter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace console {

namespace {

// The rows of the cell a block glyph covers: first and one past the last.
struct Span {
    int from;
    int to;
};

constexpr Span noBlock{0, 0};

// Half blocks split at glyphHeight / 2, row 8 of 16. Any other character gets the empty span,
// which paintCell recognises by `to` not exceeding `from`.
constexpr Span blockRows(char32_t ch) {
    switch (ch) {
        case U'█':
            return {0, glyphHeight};
        case U'▀':
            return {0, glyphHeight / 2};
        case U'▄':
            return {glyphHeight / 2, glyphHeight};
        default:
            return noBlock;
    }
}

}  // namespace

// Row and column count from 1 and are not checked, so the caller must keep them on the screen.
// Every pixel of the cell is overwritten, so nothing of its earlier content remains.
void paintCell(IndexedFrame& frame, int row, int column, const Cell& cell, BlinkPhase phase) {
    // The mask keeps the pixel within the sixteen colour numbers: 17 would be painted as 1.
    const auto foreground = static_cast<std::uint8_t>(cell.foreground & 15);
    const auto background = static_cast<std::uint8_t>(cell.background & 15);
    const bool hidden = cell.blink && phase == BlinkPhase::hidden;
    const Span block = blockRows(cell.ch);
    const bool isBlock = block.to > block.from;
    // A null glyph means that each row reads as zero bits below, which leaves plain background.
    const FontGlyph* glyph = (hidden || isBlock || cell.ch == U' ') ? nullptr : &glyphOf(cell.ch);
    const int left = (column - 1) * glyphWidth;
    const int top = (row - 1) * glyphHeight;
    for (int y = 0; y < glyphHeight; ++y) {
        // Row 12, column 40 gives top 176 and left 312, so its first pixel is at 176 * 640 + 312 =
        // 112952.
        auto* line = frame.pixels.data() + static_cast<std::size_t>((top + y) * frameWidth + left);
        if (isBlock) {
            const bool filled = !hidden && y >= block.from && y < block.to;
            std::fill_n(line, glyphWidth, filled ? foreground : background);
            continue;
        }
        const unsigned bits = glyph != nullptr ? glyph->rows[static_cast<std::size_t>(y)] : 0U;
        for (int x = 0; x < glyphWidth; ++x) {
            // The highest of the eight bits is the leftmost pixel: x = 0 tests bit 7 and x = 7
            // tests bit 0.
            line[x] = ((bits >> (glyphWidth - 1 - x)) & 1U) != 0 ? foreground : background;
        }
    }
}

void paintCells(IndexedFrame& frame, CellGrid cells, BlinkPhase phase) {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            // The grid is row by row and counts from 0: row 2, column 1 is element 80.
            paintCell(frame, row, column,
                      cells[static_cast<std::size_t>((row - 1) * screenColumns + column - 1)],
                      phase);
        }
    }
}

void paintScreen(IndexedFrame& frame, const Screen& screen, BlinkPhase phase) {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            paintCell(frame, row, column, screen.cell(row, column), phase);
        }
    }
}

}  // namespace console
