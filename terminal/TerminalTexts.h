// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the terminal itself tells the player on standard error, each followed by the reason.
namespace terminal::texts {

// There is no standard output to show the game on.
inline constexpr std::string_view noScreen = "cannot show the game";
inline constexpr std::string_view outputClosed = "standard output is closed";

// The terminal cannot be taken over; then the system's reason.
inline constexpr std::string_view gameModeRefused = "cannot take the terminal over";

// The keys from a file or a pipe cannot be read; then the system's reason.
inline constexpr std::string_view keysNotRead = "cannot read the keys";

// An output that is no terminal stopped taking the game (a full disk); then the system's reason.
inline constexpr std::string_view outputLost = "cannot write the game to its standard output";

}  // namespace terminal::texts
