// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <SDL2/SDL_video.h>

#include <optional>
#include <string_view>

#include "console/BlinkPhase.h"
#include "console/CellPainter.h"
#include "window/WindowShared.h"
#include "window/WindowSurface.h"

namespace window {

// The window's picture: the cells the game handed over, painted into the frame, and only the
// cells that look different sent to the screen; in a window too small for the frame, the
// too-small notice instead, until it is large enough again. Lives on the window thread.
class WindowDrawing {
  public:
    explicit WindowDrawing(std::string_view tooSmallNotice) : tooSmallNotice_(tooSmallNotice) {}

    // Takes the cells the game handed over, if it handed over new ones.
    void takeCells(Window::Shared& shared);
    [[nodiscard]] bool anyBlinking() const { return blinkingCells_ > 0; }

    // The screen lost the picture: it is shown again whole, whatever changed.
    void exposed() { exposed_ = true; }
    // The surface went with the old size.
    void resized() { surface_.reset(); }

    // Paints what looks different in this phase and shows it.
    void draw(SDL_Window* window, console::BlinkPhase phase);

  private:
    const console::IndexedFrame& notice();

    std::string_view tooSmallNotice_;
    std::optional<WindowSurface> surface_;
    bool showingNotice_ = false;
    std::optional<console::IndexedFrame> notice_;
    bool exposed_ = false;
    Window::Shared::Cells cells_{};
    Window::Shared::Cells shownCells_{};
    console::BlinkPhase shownPhase_ = console::BlinkPhase::shown;
    console::IndexedFrame frame_;
    bool framePainted_ = false;
    int blinkingCells_ = 0;
};

}  // namespace window
