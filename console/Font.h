// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace console {

inline constexpr int glyphWidth = 8;
inline constexpr int glyphHeight = 16;

// One character of the bitmap font: a row of eight pixels per byte, the leftmost in the top bit.
struct FontGlyph {
    char32_t ch;
    std::array<std::uint8_t, glyphHeight> rows;
};

// Every character the game prints except the block glyphs, which the painter draws as
// rectangles, and U+FFFD for anything else; sorted by character. Made by font/FontTableGenerator
// from the IBM VGA font (see font/README.md); FontTable.cpp is generated, not edited.
std::span<const FontGlyph> fontGlyphs();

// The glyph of a character, or U+FFFD's for one the font lacks.
const FontGlyph& glyphOf(char32_t ch);

}  // namespace console
