// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <memory>
#include <string_view>

#include "console/Clock.h"
#include "window/DisplayNames.h"
#include "window/WindowModule.h"

namespace window {

// The console in a window of its own: the 80x25 grid painted by the cell painter in 8x16
// cells, scaled by whole numbers and letterboxed in black, keys from the window's key events.
// SDL runs on a thread of the window's own (see WindowThread.h); the game's thread only hands
// over cells and takes keys. The window ends the program itself (WindowEnding.h): closed, with
// status 0; by an ending signal, as any program; with its display lost, with a line and status 1.
class Window final : public WindowConsole {
  public:
    // A window on one of `displays` (which names at least one). Its blink keeps time by
    // `clock`, which must outlive it. Throws, with SDL's reason, when it cannot open. A window
    // too small for the game shows `tooSmallNotice` alone.
    static std::unique_ptr<Window> open(const DisplayNames& displays, const console::Clock& clock,
                                        std::string_view tooSmallNotice = texts::tooSmall);
    // Ends the window's threads; SDL stays up to the end of the process.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void present(console::Screen& screen) override;
    console::Key poll() override;
    console::Key wait() override;

    void finish() override;

    struct Shared;

  private:
    explicit Window(std::unique_ptr<Shared> shared);

    std::unique_ptr<Shared> shared_;
};

}  // namespace window
