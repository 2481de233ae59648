// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the terminal itself tells the player.
namespace terminal::texts {

// Said on standard error when there is no standard output to show the game on.
inline constexpr std::string_view outputClosed = "Standard output is closed: no screen to play on.";

// Said on standard error, with the system's reason, when the terminal cannot be taken over.
inline constexpr std::string_view gameModeRefused = "The terminal refused the game's settings";

}  // namespace terminal::texts
