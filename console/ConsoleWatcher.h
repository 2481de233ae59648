// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

#include "console/Screen.h"

namespace console {

// How the game goes on from a wait: what a listener, who cannot see the screen, is to be told.
enum class Wait {
    choice,       // by one of the keys the screen shows
    choiceOrEsc,  // by one of those, or by Esc back to the title menu
    anyKey,       // by any key
    pause,        // by itself: a rest, the tune
    rolling,      // a screen that runs by itself and polls, which any key leaves (the credits)
};

// Follows the console for a realisation that reads its text rather than its cells (the
// transcript): told of every change of cells and of every time the game stops to wait.
class ConsoleWatcher {
  public:
    virtual ~ConsoleWatcher() = default;
    // Cells changed; called before the display takes the changed rows.
    virtual void changed(const Screen& screen) = 0;
    // The game stops to wait: for a key, or for a rest of a second or more.
    virtual void waiting(const Screen& screen, Wait wait) = 0;
    // Rows firstRow to lastRow, as they are now, are a picture of `words` (block letters), which
    // whoever reads the screen as text reads instead, until one of those rows changes.
    virtual void pictureOf(int /*firstRow*/, int /*lastRow*/, std::string_view /*words*/) {}
};

}  // namespace console
