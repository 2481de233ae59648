// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalPicture.h"
#include "transcript/TranscriptWatcher.h"

namespace transcript {

// The console as the story in plain lines on standard output, with no escape sequence at all:
// for a terminal without cursor addressing, a pipe read by a person or a speech synthesiser, and
// a log. The keys, the keyboard's settings and the signals are the terminal's input side, so
// they are taken and given back exactly as under the grid; only the picture is this transcript.
class TranscriptConsole final : private terminal::TerminalPicture {
  public:
    TranscriptConsole(int input, int output)
        : input_({.input = input,
                  .output = output,
                  .picture = terminal::TerminalInput::Picture::text}),
          watcher_([this](std::string_view text) { input_.writeText(text); }) {
        input_.start(*this);
    }
    ~TranscriptConsole() override { input_.finish(); }
    TranscriptConsole(const TranscriptConsole&) = delete;
    TranscriptConsole& operator=(const TranscriptConsole&) = delete;

    // Draws nothing: the grid is only read, at the waits the watcher hears of.
    console::Display& display() { return display_; }
    console::Keyboard& keyboard() { return input_; }
    console::ConsoleWatcher& watcher() { return watcher_; }

    // Says what the last screen added (the farewell has no wait after it), then hands the
    // keyboard back.
    void finish(const console::Screen& screen) {
        watcher_.end(screen);
        input_.finish();
    }

  private:
    // Plain lines leave nothing to undo and nothing to redraw.
    std::string leave() override { return {}; }
    void resized(std::optional<terminal::TerminalSize> /*size*/) override {}
    void repaint(std::optional<terminal::TerminalSize> /*size*/) override {}
    std::optional<std::chrono::nanoseconds> blinkIfDue() override { return std::nullopt; }

    terminal::TerminalInput input_;
    console::NullDisplay display_;
    TranscriptWatcher watcher_;
};

}  // namespace transcript
