// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

#include "console/Pacer.h"
#include "console/TextConsole.h"

namespace frame {

// Rows a sweep paints; rows 24 and 25 keep what they showed.
inline constexpr int sweptRows = 23;

// One column step at 1.8 ms: the scene wipe's 160 steps take about 0.29 s, slow enough to be
// seen on a fast terminal, quick enough not to hold up play.
inline constexpr std::chrono::microseconds sweepColumnPause{1800};

// Paints rows 1 to 23 of columns first to last with the full block, column by column and each
// top to bottom; every cell is its own setColour (foreground only), locate and printLine, and
// every column ends with one pause.
void sweepColumns(console::TextConsole& console, console::Pacer& pacer, int foreground,
                  int firstColumn, int lastColumn);

}  // namespace frame
