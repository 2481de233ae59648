// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the window itself says: on standard error, each followed by the reason, as it ends the
// game with status 1; and in the window, while the window is too small for the game.
namespace window::texts {

// The window the program chose cannot open; then where (the display variables), and the reason.
inline constexpr std::string_view notOpened = "cannot open the game's window on ";
// The reason when no display server answers where the environment says one is.
inline constexpr std::string_view nobodyAnswers = "no display server answers there";
// The reason when only a Wayland display is named, and no runtime folder to reach it through.
inline constexpr std::string_view noRuntimeFolder =
    "XDG_RUNTIME_DIR is not set, and Wayland is reached through it";
// The reason when the module that holds the window is not found, after its file's name: the
// package that installs it (the game's own package plays in a terminal without SDL).
inline constexpr std::string_view moduleMissing =
    " is not installed: install the korvalantis-window package";

// The module found is not of the program's version: after its path, the two versions.
inline constexpr std::string_view moduleVersion = " is version ";
inline constexpr std::string_view notProgramsVersion = ", not the program's ";
inline constexpr std::string_view noVersion = "unknown";

// The connection to the display went while the game was on it; then where, and the reason.
inline constexpr std::string_view displayLost = "cannot go on in the game's window on ";
inline constexpr std::string_view connectionBroken = "the connection to the X server broke";

// Shown alone, from the top-left corner, while the window is smaller than the game's 640×400
// pixels; short, to fit a narrow one.
inline constexpr std::string_view tooSmall = "Ikkuna on liian pieni (vähintään 640×400 pikseliä)";

}  // namespace window::texts
