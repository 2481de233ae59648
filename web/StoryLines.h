// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

namespace web {

// A line of the story as the page's log shows it. An empty text begins a new screen.
struct StoryLine {
    std::string text;
    std::uint8_t colour = 7;  // the colour its first character has on the screen, 0 to 15
    bool english = false;
    bool operator==(const StoryLine&) const = default;
};

// The transcript's new text (lines, each ending in a line feed) with each line's colour, found
// where the line begins on the screen as it stands at the wait, and its language. A line the
// screen does not show as such (a cue, a heading said for a picture) is in the screen's
// default colour.
std::vector<StoryLine> storyLines(std::string_view text, const console::Screen& screen);

// Whether a line of the story or a button's label begins with one of the game's English texts.
bool isEnglish(std::string_view line);

}  // namespace web
