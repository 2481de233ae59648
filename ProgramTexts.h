// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the program itself says on standard error, each with its reason (posix/Message.h).
namespace program::texts {

// The choice found nowhere to show the game; said with status 2.
inline constexpr std::string_view noScreen = "cannot show the game";
inline constexpr std::string_view noScreenWhy =
    "its standard output is no terminal, and no desktop is named (DISPLAY, WAYLAND_DISPLAY)";
inline constexpr int noScreenStatus = 2;

// An error that is no system's (out of memory, a fault of the game's own), then its own words.
inline constexpr std::string_view stopped = "the game stopped";
inline constexpr std::string_view outOfMemory = "out of memory";
inline constexpr std::string_view unknownError = "an error of unknown kind";

}  // namespace program::texts
