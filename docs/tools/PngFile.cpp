// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "docs/tools/PngFile.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace pictures {

// Checks that the buffer matches the picture's size, then hands it to libpng to write in one call,
// turning a failure into an exception that carries libpng's own message.
void writePngFile(const std::string& path, int width, int height,
                  std::span<const std::uint8_t> pixels, PixelFormat format) {
    // libpng's simplified interface: no setjmp, and no chunk but the pixels.
    const int channels = format == PixelFormat::rgba ? 4 : 3;
    // Zeroed first, because libpng expects every field not set here, its opaque pointer included,
    // to be null or zero.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format == PixelFormat::rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // libpng gets only a pointer and cannot see the buffer's end. A 2 x 2 rgba picture must bring
    // exactly 16 bytes.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(channels)) {
        throw std::runtime_error("cannot write " + path + ": the pixels do not fill the picture");
    }
    // The stride is positive, which means the top row comes first.
    if (png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), width * channels, nullptr) ==
        0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("cannot write " + path + ": " + reason);
    }
}

}  // namespace pictures
