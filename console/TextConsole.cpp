// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/TextConsole.h"
#include <optional>
#include <string_view>

namespace console {

namespace {

// Checks arguments, changes the Screen, then passes the result to the display and to the watcher,
// if one is set. Ranges are checked before the first change, so a refused call leaves the screen
// as it was. Waits are announced before the keyboard is asked for a key, and a flag remembers
// whether a poll came since the last wait.
void require(bool inRange) {
    if (!inRange) throw IllegalFunctionCall();
}

}  // namespace

void TextConsole::clearScreen() {
    screen_.clear();
    present();
}

void TextConsole::setColour(std::optional<int> foreground, std::optional<int> background) {
    require(!foreground || (*foreground >= 0 && *foreground <= 31));
    require(!background || (*background >= 0 && *background <= 15));
    if (foreground) screen_.setForeground(*foreground);
    if (background) screen_.setBackground(*background);
}

void TextConsole::locate(int row, std::optional<int> column) {
    require(row >= 1 && row <= screenRows);
    require(!column || (*column >= 1 && *column <= screenColumns));
    // A kept column can be 81 after a full row; the next character printed then starts with a line
    // end.
    screen_.moveTo(row, column.value_or(screen_.cursorColumn()));
    display_.cursorMoved(screen_);
}

void TextConsole::printInline(std::string_view text) {
    screen_.print(text, LineEnd::none);
    present();
}

void TextConsole::printLine(std::string_view text) {
    screen_.print(text, LineEnd::after);
    present();
}

// A poll that finds nothing is no wait: the credits roll polls between its frames.
Key TextConsole::pollKey() {
    if (keyboard_.pollWouldWait()) stopsToWait(Wait::rolling);
    // Set after stopsToWait(), which clears it. A rest that follows a poll thus counts as rolling,
    // and a second rest without a new poll as a pause.
    polledSinceWait_ = true;
    return keyboard_.poll();
}

void TextConsole::waitAnyKey() {
    readKey(Wait::anyKey);
}

Key TextConsole::readKey(Wait wait) {
    stopsToWait(wait);
    return keyboard_.wait();
}

void TextConsole::restBegins() {
    stopsToWait(polledSinceWait_ ? Wait::rolling : Wait::pause);
}

void TextConsole::pictureOf(int firstRow, int lastRow, std::string_view words) {
    // Checked even when nobody watches, so a wrong range throws either way.
    require(firstRow >= 1 && firstRow <= lastRow && lastRow <= screenRows);
    if (watcher_ != nullptr) watcher_->pictureOf(firstRow, lastRow, words);
}

void TextConsole::stopsToWait(Wait wait) {
    polledSinceWait_ = false;
    if (watcher_ != nullptr) watcher_->waiting(screen_, wait);
}

}  // namespace console
