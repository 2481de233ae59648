#pragma once

namespace frame {

// The text colours by number; 16 to 31 are the same colours blinking.
namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int blinking = 16;
inline constexpr int blinkingLightCyan = blinking + lightCyan;
inline constexpr int blinkingYellow = blinking + yellow;
}  // namespace colour

}  // namespace frame
