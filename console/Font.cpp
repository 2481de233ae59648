// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/Font.h"

#include <algorithm>
#include <span>

namespace console {

const FontGlyph& glyphOf(char32_t ch) {
    const std::span<const FontGlyph> glyphs = fontGlyphs();
    const auto byCharacter = [](const FontGlyph& glyph, char32_t c) { return glyph.ch < c; };
    const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), ch, byCharacter);
    if (found != glyphs.end() && found->ch == ch) return *found;
    // Sorted, so the replacement character is the last one.
    return glyphs.back();
}

}  // namespace console
