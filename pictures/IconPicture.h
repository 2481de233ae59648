// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/CellPainter.h"
#include "pictures/Image.h"

namespace pictures {

// The square of side x side pixels at the frame's top-left corner, and which of its pixels are
// picture (row by row); the others are transparent.
struct PaintedSquare {
    console::IndexedFrame frame;
    int side = 0;
    std::vector<bool> opaque;

    [[nodiscard]] std::size_t indexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
               static_cast<std::size_t>(x);
    }
};

// The square in the CGA colours at size x size pixels: each icon pixel is the mean of the
// picture's pixels under it, weighted by how much of each it covers, and as opaque as the share
// of it they cover; a whole multiple or fraction of the square's side keeps every pixel exact.
// Throws std::invalid_argument for a size below 1 or a square outside the frame.
Image averaged(const PaintedSquare& square, int size);

}  // namespace pictures
