// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/Sweep.h"

#include <string_view>

namespace frame {

namespace {

// Fills a range of columns with blocks of one colour, pausing after each finished column.
constexpr std::string_view fullBlock = "█";

}  // namespace

void sweepColumns(console::TextConsole& console, console::Pacer& pacer, int foreground,
                  int firstColumn, int lastColumn) {
    // A first column beyond the last paints nothing and does not pause.
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = 1; row <= sweptRows; ++row) {
            console.setColour(foreground);
            // printLine sends the cursor to column 1 of the next row, so every cell must be
            // located anew.
            console.locate(row, column);
            console.printLine(fullBlock);
        }
        pacer.pause(sweepColumnPause);
    }
}

}  // namespace frame
