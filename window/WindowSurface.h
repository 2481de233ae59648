// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>

#include <array>
#include <cstdint>

#include "console/CellPainter.h"
#include "console/FramePlacement.h"

namespace window {

// Copies a part of the frame into a window surface, each frame pixel as a scale x scale square
// of its palette colour (nearest neighbour, nothing blended); clipped to the surface.
class WindowSurface {
  public:
    explicit WindowSurface(SDL_Surface* surface);

    // The whole surface black, then the whole frame.
    void paintAll(const console::IndexedFrame& frame);
    // A rectangle of the frame, in frame pixels; returns the surface's rectangle it covers.
    SDL_Rect paint(const console::IndexedFrame& frame, SDL_Rect part);

  private:
    SDL_Surface* surface_;
    console::FramePlacement placement_;
    std::array<std::uint32_t, 16> colours_{};
};

}  // namespace window
