// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleWatcher.h"
#include "console/Screen.h"
#include "language/Translation.h"

namespace transcript {

// What one wait says: the story's new lines and, on a line of its own, the cue that tells how
// the game goes on (empty where the screen says it, or at a wait that goes on by itself).
struct Passage {
    std::vector<std::string> story;  // without line ends; an empty one begins a new screen
    std::string_view cue;

    [[nodiscard]] bool empty() const { return story.empty() && cue.empty(); }
    bool operator==(const Passage&) const = default;
};

// The story as text, for a voice: watches the console model and, each time the game stops to
// wait, gives the text that has appeared since the last wait, in reading order, one line per
// paragraph (a sentence that the screen wraps is one line). Not text: blank cells, the block
// glyphs of the wipe and the bars, decoration (a lone asterisk), colours and blinking; a picture
// (the chapter card's block letters) reads as the words it shows.
//
// Each passage is said once. A wait says the paragraphs that changed since the last wait. On a
// new screen (cleared or wiped since then) it says, from the first paragraph that changed, all
// the rest too, so that what stands above it unchanged (the header bar over each scene, the
// credits' title over each pass) is not said again, while everything below it is (each credit's
// name under its role). A new screen begins with an empty line. Pure: no I/O.
class Transcript {
  public:
    // The cues in the language the player reads.
    explicit Transcript(language::Translation translate = {}) : translate_(translate) {}

    // After every change of cells, before the display takes the changed rows: sees the screen
    // pass through blank, which the wait alone cannot tell.
    void changed(const console::Screen& screen);
    // Rows firstRow to lastRow, as they are now, read as `words`, until one of them changes.
    void pictureOf(int firstRow, int lastRow, std::string_view words);
    // The game stops to wait: what is new, and how it goes on.
    Passage takePassage(const console::Screen& screen, console::Wait wait);
    // For a listener who was away (the game was stopped and continued): the current passage
    // again, whole, with the cue of its wait.
    [[nodiscard]] Passage again() const;

  private:
    // A row as the reader sees it: every cell that is no text made a space. A picture's words
    // stand in its first row, and its other rows are empty.
    using Row = std::u32string;
    using Rows = std::array<Row, console::screenRows>;
    struct Paragraph {
        int firstRow;
        int lastRow;
        std::string text;
    };
    struct Picture {
        int firstRow;
        int lastRow;
        std::u32string words;
    };

    [[nodiscard]] Rows read(const console::Screen& screen) const;
    static std::vector<Paragraph> paragraphsOf(const Rows& rows);
    std::string_view cueFor(console::Wait wait);

    language::Translation translate_;
    Rows atLastWait_{};
    std::optional<Picture> picture_;
    std::bitset<console::screenRows> rowsWithText_;
    bool newScreen_ = false;
    bool anythingSaid_ = false;
    int passageFirstRow_ = 1;  // where what was said of the screen now begins
    console::Wait lastWait_ = console::Wait::pause;
    bool rollingCued_ = false;  // the cue said in this visit to a rolling screen
    bool escCued_ = false;      // the Esc cue said in this game
};

}  // namespace transcript
