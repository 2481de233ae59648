// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/SceneFrame.h"

#include "console/Colours.h"

namespace frame {

void openScene(console::TextConsole& console, console::Pacer& pacer) {
    wipeScreen(console, pacer);
    drawHeaderBar(console);
    console.setColour(console::colour::lightBlue, console::colour::black);
    // The header bar leaves the cursor in column 1, so the row alone lands at column 1.
    console.locate(sceneTextRow);
}

}  // namespace frame
