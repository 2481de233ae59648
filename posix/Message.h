// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace posix {

// Who speaks, first on every line the program says on standard error: on a desktop these lines
// land in one log beside every other program's.
inline constexpr std::string_view speaker = "korvalantis: ";

// The one form of every message: who speaks, what the game could not do (in a player's words),
// then why (the system's reason), as one line with its line feed.
inline std::string messageLine(std::string_view what, std::string_view why) {
    std::string line(speaker);
    line += what;
    line += ": ";
    line += why;
    line += '\n';
    return line;
}

// How long a message waits for a standard error that does not take it (a terminal that has
// stopped reading): the game may be ending with its signals no longer watched.
inline constexpr std::chrono::milliseconds sayingPatience{250};

// Writes `line` to standard error without blocking, for sayingPatience at most.
void say(std::string_view line);

}  // namespace posix
