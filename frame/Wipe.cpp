// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/Wipe.h"

#include "console/Colours.h"
#include "frame/Sweep.h"

namespace frame {

void wipeScreen(console::TextConsole& console, console::Pacer& pacer) {
    // Column 80 stays as it was under the blue curtain; the black one covers it.
    sweepColumns(console, pacer, console::colour::blue, 1, console::screenColumns - 1);
    sweepColumns(console, pacer, console::colour::black, 1, 1);
    sweepColumns(console, pacer, console::colour::black, 1, console::screenColumns);
}

}  // namespace frame
