// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <termios.h>

#include <initializer_list>
#include <vector>

namespace terminal {

// What the terminal does with the output: the grid's is sent as it is, so a line feed only moves
// down; plain lines (the transcript, and whatever else writes there, such as the pager a pipe
// leads to) keep the user's processing, so a line feed ends a line.
enum class OutputMode { asSent, processed };

// The game's terminal settings made from the user's: no echo, no line editing, no signal or
// flow-control keys (Ctrl+C, Ctrl+Z, Ctrl+S are keys), Enter read as 13, and the output as
// `output` says. Everything else stays as the user had it.
termios gameModeOf(const termios& original, OutputMode output = OutputMode::asSent);

// The settings of the terminals the game uses, remembered at the start and given back exactly.
class TtyModes {
  public:
    struct Saved {
        int fd;
        termios modes;
    };

    TtyModes() = default;
    // Remembers each descriptor that is a terminal; one device reached twice counts once.
    explicit TtyModes(std::initializer_list<int> fds, OutputMode output = OutputMode::asSent);

    // 0, or the error of the first terminal that did not take the game's settings whole; the
    // terminals before it are in game mode then.
    [[nodiscard]] int enterGameMode() const;
    void restore() const;
    [[nodiscard]] const std::vector<Saved>& saved() const { return saved_; }

  private:
    std::vector<Saved> saved_;
    OutputMode output_ = OutputMode::asSent;
};

}  // namespace terminal
