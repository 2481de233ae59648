// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "pictures/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace pictures {

void writePng(const Image& image, const std::string& path) {
    // libpng's simplified interface: no setjmp, and no chunk but the pixels.
    const bool alpha = image.format() == PixelFormat::rgba;
    const int channels = alpha ? 4 : 3;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.bytes().data(),
                                image.width() * channels, nullptr) == 0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("cannot write " + path + ": " + reason);
    }
}

}  // namespace pictures
