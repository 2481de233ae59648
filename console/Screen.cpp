// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/Screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/Utf8.h"

namespace console {

Screen::Screen() {
    cells_.fill(Cell{});
}

Cell Screen::blankCell() const {
    return Cell{U' ', static_cast<std::uint8_t>(foreground_ & 15),
                static_cast<std::uint8_t>(background_ & 7), foreground_ >= 16};
}

void Screen::clear() {
    cells_.fill(blankCell());
    dirtyRows_ = (1U << screenRows) - 1;
    cleared_ = true;
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void Screen::moveTo(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Screen::print(std::string_view utf8, LineEnd withLineEnd) {
    const std::u32string text = utf8Decode(utf8);
    const auto length = static_cast<int>(text.size());
    // A text that does not fit into the rest of its row moves to a new row as a whole.
    if (cursorColumn_ > 1 && length > pastEndColumn - cursorColumn_) lineEnd();
    Cell written = blankCell();
    for (const char32_t ch : text) {
        if (cursorColumn_ == pastEndColumn) lineEnd();
        written.ch = ch;
        cells_[index(cursorRow_, cursorColumn_)] = written;
        markDirty(cursorRow_);
        ++cursorColumn_;
    }
    if (withLineEnd == LineEnd::after) lineEnd();
}

void Screen::lineEnd() {
    // From column 81 too this is a single step: a line that ends in column 80 moves one row.
    cursorColumn_ = 1;
    if (cursorRow_ < textWindowRows) {
        ++cursorRow_;
    } else {
        scrollTextWindow();
        cursorRow_ = textWindowRows;
    }
}

void Screen::scrollTextWindow() {
    const auto rowCells = static_cast<std::ptrdiff_t>(screenColumns);
    const auto windowEnd = cells_.begin() + textWindowRows * rowCells;
    std::move(cells_.begin() + rowCells, windowEnd, cells_.begin());
    std::fill(windowEnd - rowCells, windowEnd, blankCell());
    dirtyRows_ |= (1U << textWindowRows) - 1;
}

}  // namespace console
