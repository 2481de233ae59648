// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "pictures/Image.h"
#include "tests/e2e/VtermScreen.h"

namespace pictures {

// The terminal's 80x25 cells painted by the window's own painter, blinking cells shown, each
// frame pixel a scale x scale square: the picture the window shows at that scale. Throws
// std::runtime_error naming the cell when one holds a colour outside the 16.
Image paintScreen(const e2e::VtermScreen& screen, int scale);

}  // namespace pictures
