// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/StoryLines.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Utf8.h"
#include "shell/EnglishTexts.h"
#include "web/ScreenOptions.h"

namespace web {

namespace {

// A row's text with every run of blanks one space, as the transcript joins a row's pieces.
std::string collapsed(std::string_view text) {
    std::string out;
    bool gap = false;
    for (const char c : text) {
        if (c == ' ') {
            // Blanks before the first character set no gap, and a gap at the end is never written:
            // "  a   b " gives "a b".
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

// Looks for the topmost row whose text begins the line. The row is the prefix, not the line,
// because a paragraph wrapped over several rows is one line here.
std::uint8_t colourOf(std::string_view line, const console::Screen& screen) {
    const std::string wanted = collapsed(line);
    for (int row = 1; row <= console::screenRows; ++row) {
        const std::string shown = rowText(screen, row);
        const std::string pieces = collapsed(shown);
        // Every line starts with an empty string, so a blank row would match at once if it were
        // not skipped.
        if (pieces.empty() || !wanted.starts_with(pieces)) continue;
        // Decoded first because columns count characters, not bytes. Five blocks and two blanks
        // before the text give first = 7, so the colour comes from column 8.
        const std::size_t first = console::utf8Decode(shown).find_first_not_of(U' ');
        return screen.cell(row, static_cast<int>(first) + 1).foreground;
    }
    return console::Cell{}.foreground;
}

}  // namespace

std::vector<StoryLine> storyLines(std::string_view text, const console::Screen& screen) {
    std::vector<StoryLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A line feed at the very end leaves an empty rest, so no extra empty line follows it.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) {
            lines.push_back({});
            continue;
        }
        lines.push_back({std::string(line), colourOf(line, screen), isEnglish(line)});
    }
    return lines;
}

bool isEnglish(std::string_view line) {
    for (std::string_view english : shell::texts::englishTexts) {
        // Trailing blanks are cut so that a line ending right after the text still matches. An
        // entry of blanks alone would become empty and match every line.
        english = english.substr(0, english.find_last_not_of(' ') + 1);
        if (line.starts_with(english)) return true;
    }
    return false;
}

}  // namespace web
