// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/BlockLetters.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/Utf8.h"

namespace shell {

namespace {

struct Glyph {
    char32_t letter;
    std::array<std::string_view, blockRows> rows;  // all as wide as the first
};

// Half blocks give each row two pixels: a letter starts in the lower half of its first row.
constexpr Glyph glyphs[] = {
    {U'O', {" ▄▄▄ ", "█   █", "█   █", "█   █", "▀▄▄▄▀"}},
    {U'S', {" ▄▄▄ ", "█   ▀", "▀▄▄▄ ", "    █", "▀▄▄▄▀"}},
    {U'A', {"  ▄  ", "▄▀ ▀▄", "█   █", "█▀▀▀█", "█   █"}},
    {U'P', {"▄▄▄▄ ", "█   █", "█▄▄▄▀", "█    ", "█    "}},
    {U'R', {"▄▄▄▄ ", "█   █", "█▄▄▄▀", "█  ▀▄", "█   █"}},
    {U'T', {"▄▄▄▄▄", "  █  ", "  █  ", "  █  ", "  █  "}},
    {U'1', {"▄▀█  ", "  █  ", "  █  ", "  █  ", "▄▄█▄▄"}},
    {U':', {" ", "▄", " ", "▀", " "}},
};
constexpr int letterGap = 2;
constexpr int spaceWidth = 1;  // with the gaps around it, three columns between words

const Glyph* glyphOf(char32_t letter) {
    for (const Glyph& glyph : glyphs)
        if (glyph.letter == letter) return &glyph;
    return nullptr;
}

int widthOf(const Glyph& glyph) {
    return static_cast<int>(console::utf8Length(glyph.rows[0]));
}

// Calls draw(glyph, column) for each drawn letter of the heading, left to right.
template <class Draw>
void layOut(std::string_view heading, int column, Draw draw) {
    for (const char32_t letter : console::utf8Decode(heading)) {
        if (letter == U' ') {
            column += spaceWidth;
            continue;
        }
        const Glyph* glyph = glyphOf(letter);
        if (glyph == nullptr) continue;
        draw(*glyph, column);
        column += widthOf(*glyph) + letterGap;
    }
}

}  // namespace

BlockLines blockLetters(std::string_view heading, int column) {
    BlockLines lines;
    // Each line is made as cells, then written out without its trailing blanks.
    std::array<std::u32string, blockRows> cells;
    layOut(heading, column, [&cells](const Glyph& glyph, int at) {
        for (std::size_t row = 0; row < blockRows; ++row) {
            std::u32string& line = cells[row];
            auto cell = static_cast<std::size_t>(at - 1);
            for (const char32_t ch : console::utf8Decode(glyph.rows[row])) {
                if (line.size() <= cell) line.resize(cell + 1, U' ');
                line[cell++] = ch;
            }
        }
    });
    for (std::size_t row = 0; row < blockRows; ++row) {
        std::u32string& line = cells[row];
        while (!line.empty() && line.back() == U' ') line.pop_back();
        for (const char32_t ch : line) console::utf8Append(lines[row], ch);
    }
    return lines;
}

bool drawsEvery(std::string_view heading) {
    for (const char32_t letter : console::utf8Decode(heading))
        if (letter != U' ' && glyphOf(letter) == nullptr) return false;
    return true;
}

int blockLettersEnd(std::string_view heading, int column) {
    int end = column - 1;
    layOut(heading, column, [&end](const Glyph& glyph, int at) { end = at + widthOf(glyph) - 1; });
    return end;
}

}  // namespace shell
