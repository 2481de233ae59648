#pragma once

#include "console/CellPainter.h"
#include "docs/tools/RgbImage.h"

namespace icons {

// A square of the painted frame, in pixels from its top-left corner.
struct Square {
    int x;
    int y;
    int side;
};

// The chapter card's block letters "OSA 1:" (rows 8 to 12, columns 20 to 50) with the card's
// green above, below and on either side: 248 of the square's 256 columns are letters.
inline constexpr Square chapterCardLetters{148, 24, 256};

// The square in the CGA colours, averaged down to size x size pixels: each icon pixel is the
// mean of the frame's pixels under it, weighted by how much of each it covers.
pictures::RgbImage iconOf(const console::IndexedFrame& frame, Square square, int size);

}  // namespace icons
