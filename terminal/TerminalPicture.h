// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "terminal/TerminalSize.h"

namespace terminal {

// What the terminal shows over its input side (the grid, or the story as plain lines), as that
// side asks it when it hands the terminal back or takes it again. Each is called with the output
// lock held, from the keyboard thread or the game's.
class TerminalPicture {
  public:
    virtual ~TerminalPicture() = default;

    // The bytes that hand the screen back to the shell, for the caller to write.
    virtual std::string leave() = 0;
    // The terminal's size changed (`size`, when the terminal tells it).
    virtual void resized(std::optional<TerminalSize> size) = 0;
    // The terminal lost what it showed: all of it drawn again, at `size` when that is new.
    virtual void repaint(std::optional<TerminalSize> size) = 0;
    // The keyboard thread, whenever it wakes, and at once after TerminalInput::blinkBegan: a
    // blink that is due shown; how long until the next one, or nothing while nothing blinks.
    virtual std::optional<std::chrono::nanoseconds> blinkIfDue() = 0;
};

}  // namespace terminal
