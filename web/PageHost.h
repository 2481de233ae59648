// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "web/PageTime.h"
#include "web/ScreenOptions.h"
#include "web/StoryLines.h"

namespace web {

// What the page's elements do for the game: the canvas, the blink timer, the buttons, the log.
class PageHost {
  public:
    virtual ~PageHost() = default;
    // Shows pixel rows [top, top + height) of the 640x400 RGBA frame.
    virtual void showFrame(std::span<const std::uint8_t> rgba, int top, int height) = 0;
    // Asks for Page::redraw() at `when` (never: no blink), instead of any earlier request.
    virtual void redrawAt(Milliseconds when) = 0;
    // The game waits for a key: the keys the screen offers as buttons; empty: a "continue"
    // button.
    virtual void offerKeys(std::span<const OfferedKey> keys) = 0;
    // The game has taken a key: what was offered is not live until offerKeys again.
    virtual void withdrawKeys() = 0;
    // The story's new lines for the page's log; an empty one begins a new screen.
    virtual void logStory(std::span<const StoryLine> lines) = 0;
};

}  // namespace web
