// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Screen.h"

namespace console {

// Follows the console for a realisation that reads its text rather than its cells (the
// transcript): told of every change of cells and of every time the game stops to wait.
class ConsoleWatcher {
  public:
    virtual ~ConsoleWatcher() = default;
    // Cells changed; called before the display takes the changed rows.
    virtual void changed(const Screen& screen) = 0;
    // The game stops to wait: for a key, or for a rest of a second or more.
    virtual void waiting(const Screen& screen) = 0;
};

}  // namespace console
