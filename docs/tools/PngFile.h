// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pictures {

enum class PixelFormat { rgb, rgba };

// Writes 8-bit pixels, row by row from the top, as a PNG with nothing in it but the pixels, so
// the same picture always makes the same bytes. Throws std::runtime_error naming the file.
void writePngFile(const std::string& path, int width, int height,
                  std::span<const std::uint8_t> pixels, PixelFormat format);

}  // namespace pictures
