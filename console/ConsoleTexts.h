// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What every realisation of the console tells the player of its own.
namespace console::texts {

// Shown alone, from the top-left corner, while the terminal is smaller than the game's grid
// (under 80x24 cells); short, to fit a narrow one. The window has its own (WindowTexts.h).
inline constexpr std::string_view tooSmall = "Ikkuna on liian pieni (vähintään 80×24)";

}  // namespace console::texts
