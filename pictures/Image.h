// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/Palette.h"

namespace pictures {

struct Rgba {
    std::uint8_t red, green, blue, alpha;
    constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba opaque(console::Rgb colour) {
    return {colour.red, colour.green, colour.blue, 255};
}

// What a pixel's bytes are: red, green and blue, or those and alpha (not premultiplied).
enum class PixelFormat { rgb, rgba };

// A picture as rows of 8-bit pixels, top row first: with alpha the byte order of
// SDL_PIXELFORMAT_RGBA32 and of libpng's PNG_FORMAT_RGBA, without it that of PNG_FORMAT_RGB.
// A picture without alpha reads as opaque and takes no alpha.
class Image {
  public:
    Image(int width, int height, PixelFormat format);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] PixelFormat format() const { return format_; }
    [[nodiscard]] Rgba pixel(int x, int y) const;
    // Outside the picture: nothing.
    void setPixel(int x, int y, Rgba colour);
    // Clipped to the picture.
    void fillRect(int x, int y, int width, int height, Rgba colour);
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    [[nodiscard]] std::size_t channels() const { return format_ == PixelFormat::rgba ? 4 : 3; }
    [[nodiscard]] std::size_t offset(int x, int y) const;

    int width_;
    int height_;
    PixelFormat format_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace pictures
