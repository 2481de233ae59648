// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>

#include "pictures/Image.h"

namespace pictures {

// Writes the picture as an 8-bit PNG in its own pixel format, with nothing in it but the
// pixels, so the same picture always makes the same bytes. Throws std::runtime_error naming the
// file.
void writePng(const Image& image, const std::string& path);

}  // namespace pictures
