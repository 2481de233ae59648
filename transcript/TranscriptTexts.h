// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What the transcript says of its own, beside what the screen shows: the cues that tell a
// listener how the game goes on where the screen does not say it in words they would hear.
namespace transcript::texts {

// After a passage that any key ends: a response, the plot, the chapter card with sounds off,
// the credits (once per visit). A wait that goes on by itself gets none.
inline constexpr std::string_view anyKeyGoesOn = "Mikä tahansa näppäin jatkaa.";

// At a game's first menu: Esc, which no screen names, leaves the game for the title menu.
inline constexpr std::string_view escLeaves = "Esc palaa päävalikkoon.";

}  // namespace transcript::texts
