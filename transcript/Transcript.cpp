// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "transcript/Transcript.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/Utf8.h"

namespace transcript {

namespace {

// The wipe's and the bars' cells, and the chapter card's block letters, which its title names.
constexpr bool isBlockGlyph(char32_t ch) {
    return ch == U'█' || ch == U'▄' || ch == U'▀';
}

// Control characters are no text either: nothing on the way out may be an escape.
constexpr bool isText(char32_t ch) {
    return ch > U' ' && !(ch >= 0x7F && ch <= 0x9F) && !isBlockGlyph(ch);
}

std::u32string readRow(const console::Screen& screen, int row) {
    std::u32string text(console::screenColumns, U' ');
    for (int column = 1; column <= console::screenColumns; ++column) {
        const char32_t ch = screen.cell(row, column).ch;
        if (isText(ch)) text[static_cast<std::size_t>(column - 1)] = ch;
    }
    return text;
}

bool hasText(const std::u32string& row) {
    return row.find_first_not_of(U' ') != std::u32string::npos;
}

// The row's text from its first character to its last; a gap of blanks between pieces placed
// apart (the farewell's three) becomes one space.
std::string lineOf(const std::u32string& row) {
    std::string line;
    bool gap = false;
    for (const char32_t ch : row) {
        if (ch == U' ') {
            gap = !line.empty();
            continue;
        }
        if (gap) line += ' ';
        gap = false;
        console::utf8Append(line, ch);
    }
    return line;
}

}  // namespace

void Transcript::changed(const console::Screen& screen) {
    if (screen.wasCleared()) cleared_ = true;
    const std::uint32_t dirty = screen.dirtyRows();
    for (int row = 1; row <= console::screenRows; ++row) {
        if ((dirty & (1U << static_cast<unsigned>(row - 1))) == 0) continue;
        rowsWithText_[static_cast<std::size_t>(row - 1)] = hasText(readRow(screen, row));
    }
    if (rowsWithText_.none()) blanked_ = true;
}

std::vector<std::string> Transcript::takeNewLines(const console::Screen& screen) {
    std::vector<std::string> lines;
    for (int row = 1; row <= console::screenRows; ++row) {
        Row now = readRow(screen, row);
        Row& before = atLastWait_[static_cast<std::size_t>(row - 1)];
        if (now == before && !cleared_) continue;
        if (hasText(now)) lines.push_back(lineOf(now));
        before = std::move(now);
    }
    if (!lines.empty()) {
        // With a count: GCC 12 at -O3 takes the one-string insert for a null dereference.
        if (blanked_ && anythingSaid_) lines.insert(lines.begin(), 1, std::string());
        anythingSaid_ = true;
    }
    blanked_ = false;
    cleared_ = false;
    return lines;
}

}  // namespace transcript
