// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <SDL2/SDL_video.h>

#include "window/WindowKeys.h"

namespace window {

// What the keyboard layout of the window's display makes of the right Alt key. SDL 2.26 calls
// that key the right Alt on X11 whether the layout has it as Alt or as AltGr, so X is asked:
// the right Alt is AltGr where the layout gives that key the level-three shift. Alt wherever
// that cannot be known (another video driver, which reports AltGr to the window as a modifier
// of its own if at all).
RightAlt rightAltOf(SDL_Window* window);

}  // namespace window
