#pragma once

#include "docs/tools/GlyphFont.h"
#include "docs/tools/RgbImage.h"
#include "tests/e2e/VtermScreen.h"

namespace pictures {

struct CellSize {
    int width;
    int height;
};

// The terminal's screen as a PC's text mode would show it: a grid of cells in the 16 CGA
// colours; the block glyphs filled exactly to the cell's edges, every other character drawn from
// the font and blended from its background to its foreground. Throws std::runtime_error naming
// the cell when one holds a colour outside the 16.
RgbImage paintScreen(const e2e::VtermScreen& screen, GlyphFont& font, CellSize cell);

}  // namespace pictures
