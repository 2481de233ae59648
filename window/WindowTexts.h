// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the window itself says, on standard error, as it ends the game with status 1.
namespace window::texts {

// The window the program chose cannot open: then where (the display variables) and SDL's reason.
inline constexpr std::string_view notOpened = "Cannot open the game's window on ";

// After notOpened and where: the window's module is not installed beside the program, and the
// package that installs it (the game's own package plays in a terminal without SDL).
inline constexpr std::string_view moduleMissing =
    "korvalantis-window.so is not installed: install the korvalantis-window package";

// The module found is not of the program's version: after its path, the two versions.
inline constexpr std::string_view moduleVersion = " is version ";
inline constexpr std::string_view notProgramsVersion = ", not the program's ";
inline constexpr std::string_view noVersion = "unknown";

// The connection to the display went while the game was on it; then where, in parentheses.
inline constexpr std::string_view displayLost = "The game's window lost its display";

}  // namespace window::texts
