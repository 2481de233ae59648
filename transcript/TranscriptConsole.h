// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "terminal/Terminal.h"
#include "transcript/TranscriptWatcher.h"

namespace transcript {

// The console as the story in plain lines on standard output, with no escape sequence at all:
// for a terminal without cursor addressing, a pipe read by a person or a speech synthesiser, and
// a log. The keys, the keyboard's settings and the signals are the terminal's own, so they are
// taken and given back exactly as there; only the picture is this transcript.
class TranscriptConsole {
  public:
    TranscriptConsole(int input, int output, const console::Clock& clock)
        : terminal_(
              {.input = input, .output = output, .picture = terminal::Terminal::Picture::text},
              clock),
          watcher_([this](std::string_view text) { terminal_.writeText(text); }) {}

    // Draws nothing: the grid is only read, at the waits the watcher hears of.
    console::Display& display() { return terminal_; }
    console::Keyboard& keyboard() { return terminal_; }
    console::ConsoleWatcher& watcher() { return watcher_; }

    // Says what the last screen added (the farewell has no wait after it), then hands the
    // keyboard back.
    void finish(const console::Screen& screen) {
        watcher_.end(screen);
        terminal_.finish();
    }

  private:
    terminal::Terminal terminal_;
    TranscriptWatcher watcher_;
};

}  // namespace transcript
