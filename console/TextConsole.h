// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/ConsoleWatcher.h"
#include "console/Display.h"
#include "console/Key.h"
#include "console/Keyboard.h"
#include "console/Screen.h"

namespace console {

// An argument outside its range: a programming error that ends the program.
class IllegalFunctionCall : public std::logic_error {
  public:
    IllegalFunctionCall() : std::logic_error("Illegal function call") {}
};

// The game's screen and keyboard: every screen is a script of these operations.
class TextConsole {
  public:
    TextConsole(Display& display, Keyboard& keyboard) : display_(display), keyboard_(keyboard) {}

    // Fills all 25 rows with spaces in the current colours; cursor to row 1, column 1.
    void clearScreen();
    // Foreground 0 to 31 (16 to 31 blink), background 0 to 15; an omitted one keeps its value.
    void setColour(std::optional<int> foreground, std::optional<int> background = std::nullopt);
    // Row 1 to 25, column 1 to 80; an omitted column keeps the current one.
    void locate(int row, std::optional<int> column = std::nullopt);
    void printInline(std::string_view text);
    void printLine(std::string_view text = {});

    // The next waiting key, or an empty key; never waits at a keyboard. The screen that polls
    // runs by itself until a key comes (the credits): a poll that will wait for its input (keys
    // from a pipe) is a wait for whoever watches, and so is a rest between polls.
    Key pollKey();
    // Waits for any key and discards it.
    void waitAnyKey();
    // Waits for the next key and returns it: a poll loop that sleeps instead of spinning. `wait`
    // tells whoever watches which keys go on.
    Key readKey(Wait wait = Wait::choice);
    // A rest of a second or more begins (the credits' pause, the banner's hold, the title tune):
    // for whoever watches, the game stops to wait here too.
    void restBegins();
    // Rows firstRow to lastRow now show `words` as a picture (block letters): whoever reads the
    // screen as text reads the words there. The cells stay as drawn.
    void pictureOf(int firstRow, int lastRow, std::string_view words);

    // The watcher, if any, follows every change and every wait from now on.
    void watch(ConsoleWatcher* watcher) { watcher_ = watcher; }

    [[nodiscard]] const Screen& screen() const { return screen_; }

  private:
    void stopsToWait(Wait wait);
    void present() {
        if (screen_.dirtyRows() != 0) {
            if (watcher_ != nullptr) watcher_->changed(screen_);
            display_.present(screen_);
        } else {
            display_.cursorMoved(screen_);
        }
    }

    Screen screen_;
    Display& display_;
    Keyboard& keyboard_;
    ConsoleWatcher* watcher_ = nullptr;
    bool polledSinceWait_ = false;
};

}  // namespace console
