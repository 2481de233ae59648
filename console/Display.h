// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Screen.h"

namespace console {

// Where the console's screen is shown. present() is called after every operation that changed
// cells, and must make the change visible before it returns.
class Display {
  public:
    virtual ~Display() = default;
    virtual void present(Screen& screen) = 0;
    // The cursor moved and no cell changed (a locate, the line end of an empty line). Nothing
    // is to be shown, but a display that leaves the cursor somewhere at the end follows it.
    virtual void cursorMoved(const Screen& /*screen*/) {}
};

// A display that shows nothing: for headless runs, which read the model's cells instead.
class NullDisplay final : public Display {
  public:
    void present(Screen& screen) override { screen.takeDirtyRows(); }
};

}  // namespace console
