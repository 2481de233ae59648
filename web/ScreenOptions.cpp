// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/ScreenOptions.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/Utf8.h"

namespace web {

// Reads a screen back as text and finds the keys it offers. offeredKeys takes the rows from top to
// bottom through rowText, has addOptions append each row's menu options, and adds y and n once at
// the end, however many rows ask.
std::string rowText(const console::Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= console::screenColumns; ++column) {
        const char32_t ch = screen.cell(row, column).ch;
        const bool block = ch == U'\u2588' || ch == U'\u2584' || ch == U'\u2580';
        console::utf8Append(text, block ? U' ' : ch);
    }
    // In a row of blanks nothing is found, and npos + 1 wraps to 0, so the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

namespace {

constexpr std::string_view gap = "  ";

void addOptions(std::string_view row, std::vector<OfferedKey>& keys) {
    std::size_t at = row.find_first_not_of(' ');
    while (at != std::string_view::npos && at + 3 < row.size()) {
        // Tested only where a stretch of text begins, so the 1 in "OSA 1:" is not looked at. The
        // loop's bound keeps row[at + 3] inside the row.
        const bool option = row[at] >= '1' && row[at] <= '9' && row[at + 1] == ':' &&
                            row[at + 2] == ' ' && row[at + 3] != ' ';
        const std::size_t end = row.find(gap, at);
        if (option) {
            // Without a later gap, end is npos and substr stops at the row's end.
            keys.push_back({static_cast<char32_t>(row[at]), std::string(row.substr(at, end - at))});
        }
        if (end == std::string_view::npos) return;
        at = row.find_first_not_of(' ', end);
    }
}

}  // namespace

std::vector<OfferedKey> offeredKeys(const console::Screen& screen) {
    std::vector<OfferedKey> keys;
    bool question = false;
    for (int row = 1; row <= console::screenRows; ++row) {
        const std::string text = rowText(screen, row);
        addOptions(text, keys);
        question = question || text.find("Y/N") != std::string::npos;
    }
    if (question) {
        keys.push_back({U'y', "Y"});
        keys.push_back({U'n', "N"});
    }
    return keys;
}

}  // namespace web
