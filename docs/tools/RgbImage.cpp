// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "docs/tools/RgbImage.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "docs/tools/PngFile.h"

namespace pictures {

// Keeps a picture in one block of bytes, three to a pixel and black at the start. Reading and
// writing share one offset calculation, filling goes through setPixel, and the finished bytes go
// to the PNG writer unchanged.
RgbImage::RgbImage(int width, int height)
    : width_(width),
      height_(height),
      bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0) {}

// In a picture 10 wide, pixel (2, 1) starts at (10 + 2) * 3 = 36. Nothing is checked here.
std::size_t RgbImage::offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           3;
}

// The caller must keep x and y inside the picture; unlike setPixel, this does not test them.
console::Rgb RgbImage::pixel(int x, int y) const {
    const std::size_t at = offset(x, y);
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2]};
}

void RgbImage::setPixel(int x, int y, console::Rgb colour) {
    // Without this test, x equal to width_ would land on the first pixel of the next row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = offset(x, y);
    bytes_[at] = colour.red;
    bytes_[at + 1] = colour.green;
    bytes_[at + 2] = colour.blue;
}

// Clipping both ends first keeps the loops short: x = -2 with width 5 fills columns 0 to 2. An
// empty or wholly outside rectangle draws nothing.
void RgbImage::fillRect(int x, int y, int width, int height, console::Rgb colour) {
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int column = std::max(x, 0); column < right; ++column) setPixel(column, row, colour);
    }
}

void writePng(const RgbImage& image, const std::string& path) {
    writePngFile(path, image.width(), image.height(), image.bytes(), PixelFormat::rgb);
}

}  // namespace pictures
