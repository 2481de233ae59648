// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>

#include "console/Screen.h"
#include "console/Utf8.h"

namespace testkit {

// Row `row` as UTF-8 text, trailing spaces removed: screen tests read like the screen.
inline std::string rowText(const console::Screen& screen, int row) {
    std::string text;
    int last = 0;
    for (int c = 1; c <= console::screenColumns; ++c)
        if (screen.cell(row, c).ch != U' ') last = c;
    for (int c = 1; c <= last; ++c) console::utf8Append(text, screen.cell(row, c).ch);
    return text;
}

// Characters of `row` from `column` for `length` cells, spaces kept.
inline std::string cellsText(const console::Screen& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= console::screenColumns; ++c)
        console::utf8Append(text, screen.cell(row, c).ch);
    return text;
}

}  // namespace testkit
