#pragma once

#include <string_view>

// What the terminal itself tells the player.
namespace console::terminalTexts {

// Shown alone while the terminal is smaller than the game's grid.
inline constexpr std::string_view tooSmall = "Ikkuna on liian pieni: peli tarvitsee 80×25 merkkiä";

}  // namespace console::terminalTexts
