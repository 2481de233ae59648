// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/HeaderBar.h"
#include <optional>

#include "console/Colours.h"

namespace frame {

void drawHeaderBar(console::TextConsole& console) {
    console.setColour(std::nullopt, console::colour::blue);
    console.setColour(console::colour::lightRed);
    console.locate(1, 1);
    // 80 characters from column 1: the line end takes the cursor to row 2, not row 3.
    console.printLine(titleLine);
    int current = console::colour::lightRed;
    for (const HeaderAccent& accent : headerAccents) {
        if (accent.foreground != current) console.setColour(accent.foreground);
        current = accent.foreground;
        console.locate(1, accent.piece.column);
        console.printLine(accent.piece.text);
    }
}

}  // namespace frame
