// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// The game shell's own texts.
namespace shell::texts {

// Compile-time strings for the intro question, menu, sound state and farewell; the digits in the
// menu labels are only text here, so changing one does not change which key is handled.
inline constexpr std::string_view introQuestion = "Wanna see/hear the intro? Y/N";

inline constexpr std::string_view menuTitle =
    "Korvalantis - Rastavor Nyxheldon  *  Vornkel Studios 1998";
inline constexpr std::string_view menuPlay = "1: Peliin!";
inline constexpr std::string_view menuPlot = "2: Juoni";
inline constexpr std::string_view menuCredits = "3: Tekijät";
inline constexpr std::string_view menuSounds = "4: Äänet: ";
inline constexpr std::string_view menuQuit = "5: Lopeta";
// Six characters but nine bytes in UTF-8, so size() is no measure of its width on screen.
inline constexpr std::string_view soundOn = "PÄÄLLÄ";
inline constexpr std::string_view soundOff = "POIS PÄÄLTÄ";
inline constexpr std::string_view creditsAgain = " uudestaan";

// The trailing space matters: the three farewell pieces carry their own spacing when printed one
// after another.
inline constexpr std::string_view farewellThanks =
    "Thanks for playing Korvalantis - Rastavor Nyxheldon ";
inline constexpr std::string_view farewellDash = "- ";
inline constexpr std::string_view farewellMaker = "by Vornkel Studios 1998   ";

}  // namespace shell::texts
