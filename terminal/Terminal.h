// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/BlinkSchedule.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/Palette.h"
#include "terminal/Presenter.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalPicture.h"

namespace terminal {

// The real terminal as the console's display and keyboard: the 80x25 grid through the
// presenter, which compares the model with what the terminal shows and sends the difference, on
// the terminal's input side (TerminalInput: the keys, the settings, the signals). A resize or a
// continue repaints from the presenter's copy of the model; everything the presenter does
// happens under the input side's output lock.
class Terminal final : public console::Display, public console::Keyboard, private TerminalPicture {
  public:
    struct Options {
        int input = 0;
        int output = 1;
        console::ColourMode colours = console::ColourMode::sixteen;
    };

    // Takes the terminal over: game settings, cursor hidden, auto-wrap off; the screen as it is.
    // blockTerminalSignals() should have run before any thread was started. Throws
    // SystemError, with nothing drawn and every setting as it was, when it cannot. The blink
    // keeps time by `clock`, which must outlive the terminal.
    Terminal(Options options, const console::Clock& clock);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void present(console::Screen& screen) override;
    void cursorMoved(const console::Screen& screen) override;
    console::Key poll() override { return input_.poll(); }
    console::Key wait() override { return input_.wait(); }

    // Hands the terminal back: the screen as drawn, colours reset, the cursor shown where the
    // last output left it, the settings exactly as before. Later calls do nothing.
    void finish() { input_.finish(); }

  private:
    // What the input side asks of the grid.
    std::string leave() override;
    void resized(std::optional<TerminalSize> size) override;
    void repaint(std::optional<TerminalSize> size) override;
    std::optional<std::chrono::nanoseconds> blinkIfDue() override;
    void noteCursor();

    TerminalInput input_;
    Presenter presenter_;
    const console::Clock& clock_;
    console::BlinkSchedule blink_;
};

}  // namespace terminal
