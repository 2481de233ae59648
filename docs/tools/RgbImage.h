// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/Palette.h"

namespace pictures {

// A picture as rows of 8-bit red, green and blue, top row first.
class RgbImage {
  public:
    RgbImage(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] console::Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, console::Rgb colour);
    // Clipped to the picture.
    void fillRect(int x, int y, int width, int height, console::Rgb colour);
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    [[nodiscard]] std::size_t offset(int x, int y) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

// Writes the picture as an 8-bit RGB PNG; throws std::runtime_error naming the file on failure.
void writePng(const RgbImage& image, const std::string& path);

}  // namespace pictures
