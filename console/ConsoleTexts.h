// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// What every realisation of the console tells the player of its own.
namespace console::texts {

// Shown alone, from the top-left corner, while the screen is smaller than the game's grid (a
// terminal under 80x24 cells, a window under 640x400 pixels); short, to fit a narrow one.
inline constexpr std::string_view tooSmall = "Ikkuna on liian pieni (vähintään 80×24)";

}  // namespace console::texts
