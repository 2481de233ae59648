// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace transcript {

// The story as text: watches the console model and, each time the game stops to wait, gives the
// text that has appeared since the last wait as lines in reading order. Not text: blank cells,
// the block glyphs of the wipe, the bars and the chapter card's letters, colours and blinking.
// A line that stands unchanged where it stood at the last wait is not given again (the header bar
// over each scene's wipe, a menu redrawn in place), unless the screen was cleared in between: a
// cleared screen is a new one, all of it said (each credit's name under its role). A cleared or
// wiped screen begins a new paragraph (an empty line). Pure: no I/O.
class Transcript {
  public:
    // After every change of cells, before the display takes the changed rows: sees the screen
    // pass through blank, which the wait alone cannot tell.
    void changed(const console::Screen& screen);
    // The game stops to wait: the new lines, without line ends; none when nothing is new.
    std::vector<std::string> takeNewLines(const console::Screen& screen);

  private:
    // A row as the reader sees it: every cell that is no text made a space.
    using Row = std::u32string;

    std::array<Row, console::screenRows> atLastWait_{};
    std::bitset<console::screenRows> rowsWithText_;
    bool blanked_ = false;
    bool cleared_ = false;
    bool anythingSaid_ = false;
};

}  // namespace transcript
