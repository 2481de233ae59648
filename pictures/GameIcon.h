// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <span>
#include <string_view>

#include "pictures/IconPicture.h"

namespace pictures {

// The game's icon at size x size pixels, transparent around the picture: a magnifying glass
// over the world, its eastern half burning. It is made of cells the game could print (the block
// glyphs, backgrounds 0 to 7) and painted by the window's painter, one square a half cell, so
// every pixel is one of the CGA colours at multiples of 16 and 24 pixels. This is also what
// the window hands its desktop. Throws std::invalid_argument for a size below 1.
Image gameIcon(int size);

// A picture of squares, one letter a square ('.' for none), two rows of squares to a row of
// cells, painted at the frame's top-left corner. Throws std::invalid_argument for a letter that
// is no colour, rows of other lengths than their number, or two bright colours in one cell.
PaintedSquare paintedSquares(std::span<const std::string_view> rows);

}  // namespace pictures
