// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

#include "console/Key.h"

namespace window {

// What a key event asks of the window itself rather than of the game.
enum class WindowCommand : std::uint8_t { none, toggleFullscreen };

// What the keyboard layout makes of the right Alt key: Alt, or AltGr, which types more
// characters (as on the layouts that type ä and ö).
enum class RightAlt : std::uint8_t { alt, altGr };

// Turns the window's key events into key texts: what a key types from text input, everything
// else through the key table from the key and the modifiers held. Pure apart from remembering
// whether the last key press gave its key already, whose text input is then not a key of its
// own (Ctrl+1 types "1" too), and what the right Alt is.
class WindowKeys {
  public:
    // Appends the keys an event gives to `keys`.
    WindowCommand translate(const SDL_Event& event, std::vector<console::Key>& keys);
    // SDL reports AltGr as a modifier of its own (KMOD_MODE) only on some systems; elsewhere
    // the window tells us.
    void setRightAlt(RightAlt rightAlt) { rightAlt_ = rightAlt; }

  private:
    WindowCommand keyDown(const SDL_Keysym& keysym, std::vector<console::Key>& keys);

    RightAlt rightAlt_ = RightAlt::alt;
    bool textTaken_ = false;
};

}  // namespace window
