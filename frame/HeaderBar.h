// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/Colours.h"
#include "console/Screen.h"
#include "console/TextConsole.h"

namespace frame {

// A text that the header bar shows from a given column of row 1.
struct HeaderPiece {
    int column;
    std::string_view text;  // ASCII only, so characters and bytes agree
};

inline constexpr HeaderPiece headerTitle{7, "Korvalantis - Rastavor Nyxheldon"};

// The pieces printed again over the title line in their own colours, in drawing order.
struct HeaderAccent {
    int foreground;
    HeaderPiece piece;
};
inline constexpr std::array<HeaderAccent, 5> headerAccents{{
    {console::colour::lightGreen, {5, "*"}},
    {console::colour::lightGreen, {40, "*"}},
    {console::colour::lightGreen, {74, "*"}},
    {console::colour::yellow, {42, "Vornkel Studios production"}},
    {console::colour::lightMagenta, {69, "1998"}},
}};

// The full 80 columns of row 1: spaces with the title and every accent in place.
constexpr std::array<char, console::screenColumns> makeTitleLine() {
    std::array<char, console::screenColumns> line{};
    line.fill(' ');
    const auto place = [&line](const HeaderPiece& piece) {
        auto at = static_cast<std::size_t>(piece.column - 1);
        for (const char ch : piece.text) line.at(at++) = ch;
    };
    place(headerTitle);
    for (const HeaderAccent& accent : headerAccents) place(accent.piece);
    return line;
}
inline constexpr std::array<char, console::screenColumns> titleLineChars = makeTitleLine();
inline constexpr std::string_view titleLine{titleLineChars.data(), titleLineChars.size()};

// Rewrites row 1 as the title bar, light red on blue with its accents; touches no other row.
// Leaves the colours 13 on 1 and the cursor at row 2, column 1.
void drawHeaderBar(console::TextConsole& console);

}  // namespace frame
