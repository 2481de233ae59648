#pragma once

#include <SDL2/SDL_events.h>

#include <vector>

#include "console/Key.h"

namespace window {

// What a key event asks of the window itself rather than of the game.
enum class WindowCommand { none, toggleFullscreen };

// Turns the window's key events into key texts: characters from text input, the other keys
// through the key table, as the terminal's decoder does. Pure apart from remembering whether the
// last key press was a Ctrl or Alt chord, whose text input is then not a character of its own.
class WindowKeys {
  public:
    // Appends the keys an event gives to `keys`.
    WindowCommand translate(const SDL_Event& event, std::vector<console::Key>& keys);

  private:
    WindowCommand keyDown(const SDL_Keysym& keysym, std::vector<console::Key>& keys);

    bool chordPressed_ = false;
};

}  // namespace window
