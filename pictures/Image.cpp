// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "pictures/Image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pictures {

// Keeps a picture as one unbroken run of bytes without padding between rows, and pixel and
// setPixel both find their place in it through offset. The bytes start as zeros, so an untouched
// pixel is transparent black with alpha and opaque black without. Their number depends on
// channels(), which reads format_, so format_ has to stay declared before bytes_.
Image::Image(int width, int height, PixelFormat format)
    : width_(width),
      height_(height),
      format_(format),
      bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels(), 0) {}

std::size_t Image::offset(int x, int y) const {
    // In an rgba picture 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           channels();
}

// Unlike setPixel this does no clipping: the caller keeps x and y inside the picture.
Rgba Image::pixel(int x, int y) const {
    const std::size_t at = offset(x, y);
    // Without alpha the fourth byte would be the next pixel's red, or past the end for the last
    // pixel.
    const std::uint8_t alpha = format_ == PixelFormat::rgba ? bytes_[at + 3] : 255;
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2], alpha};
}

void Image::setPixel(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = offset(x, y);
    bytes_[at] = colour.red;
    bytes_[at + 1] = colour.green;
    bytes_[at + 2] = colour.blue;
    if (format_ == PixelFormat::rgba) bytes_[at + 3] = colour.alpha;
}

void Image::fillRect(int x, int y, int width, int height, Rgba colour) {
    // Right and bottom are exclusive: x = -2 with width 5 gives right = 3 and fills columns 0 to
    // 2.
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int column = std::max(x, 0); column < right; ++column) setPixel(column, row, colour);
    }
}

}  // namespace pictures
