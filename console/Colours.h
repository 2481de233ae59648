// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace console {

// The 16 text colours by number, as setColour takes them; 16 to 31 are the same colours
// blinking. Backgrounds are 0 to 7. Palette.h gives each number its RGB value.
namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int white = 7;
inline constexpr int grey = 8;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int brightWhite = 15;
inline constexpr int blinking = 16;
inline constexpr int blinkingLightCyan = blinking + lightCyan;
inline constexpr int blinkingYellow = blinking + yellow;
}  // namespace colour

}  // namespace console
