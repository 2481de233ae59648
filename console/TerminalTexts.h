#pragma once

#include <string_view>

// What the terminal itself tells the player.
namespace console::terminalTexts {

// Shown alone while the terminal is smaller than the game's grid; short, to fit a narrow one.
inline constexpr std::string_view tooSmall = "Ikkuna on liian pieni (vähintään 80×25)";

}  // namespace console::terminalTexts
