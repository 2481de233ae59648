// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the pieces every realisation shares tell the player, each followed by the system's reason.
namespace posix::texts {

// The signals that end the game cannot be held back for the thread that answers them.
inline constexpr std::string_view signalsNotHeld =
    "cannot make ready to hand the screen back when the game is ended";
// Nor can that thread watch for them.
inline constexpr std::string_view signalsNotWatched =
    "cannot watch for the signals that end the game";
// One thread cannot wake another: the system gives the game no descriptor for it.
inline constexpr std::string_view threadsNotLinked = "cannot start the game";
// A thread the game needs cannot start; then what it does ("the keyboard", "the window").
inline constexpr std::string_view threadNotStarted = "cannot start ";

}  // namespace posix::texts
