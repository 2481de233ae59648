#pragma once

#include <string_view>

// What the terminal itself tells the player.
namespace console::terminalTexts {

// Shown alone while the terminal is smaller than the game's grid; short, to fit a narrow one.
inline constexpr std::string_view tooSmall = "Ikkuna on liian pieni (vähintään 80×25)";

// Said on standard error when there is no standard output to show the game on.
inline constexpr std::string_view outputClosed = "Standard output is closed: no screen to play on.";

}  // namespace console::terminalTexts
