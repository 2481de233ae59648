// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Pacer.h"
#include "console/TextConsole.h"

namespace frame {

// Sweeps rows 1 to 23 away, column by column, in blue and then in black; every cell is its own
// setColour (foreground only), locate and printLine. Leaves foreground 0, the background as it
// was, and the cursor at row 24, column 1.
void wipeScreen(console::TextConsole& console, console::Pacer& pacer);

}  // namespace frame
