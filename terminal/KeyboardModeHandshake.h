// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "terminal/KeyDecoder.h"

namespace terminal {

// The progressive keyboard mode (KeyboardMode.h): asked for at start, pushed once the terminal
// says it has it, popped whenever the terminal is handed back and pushed again on taking it back.
// Asking and the replies are the keyboard thread's; pushing and popping are done with the
// terminal's output lock held.
class KeyboardModeHandshake {
  public:
    KeyboardModeHandshake(int input, int output) : input_(input), output_(output) {}

    // Asked without waiting for the answer, so the first screen is not held up; the answer comes
    // with the keys. Only a terminal on both sides can answer.
    void ask(bool terminalOnBothSides);
    // The terminal's replies, as the keyboard thread decodes them: true when the terminal has
    // just said it has the mode, which is then to be pushed.
    bool offeredBy(const std::vector<TerminalReply>& replies);
    // An answer still to come would arrive after the game, typed at the shell's prompt: it is
    // waited for a little and dropped with whatever else is unread. Only once nothing else reads
    // the keyboard.
    void dropUnansweredReply();

    // Writes the push, if the terminal has the mode and it is not pushed.
    void push();
    // The bytes that pop the mode, if it is pushed.
    std::string pop();
    // The emergency restore popped it.
    void poppedElsewhere() { pushed_.store(false); }

  private:
    int input_;
    int output_;
    // Written by the keyboard thread, read also by the game's thread.
    std::atomic<bool> asked_{false};
    std::atomic<bool> offered_{false};
    std::atomic<bool> pushed_{false};
};

}  // namespace terminal
