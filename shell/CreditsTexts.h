// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <string_view>

// The credits roll's texts: the title above, and the rows that slide past under it.
namespace shell::texts {

struct CreditRow {
    std::string_view role;
    std::string_view name;
};

inline constexpr std::string_view creditsTitle =
    "Korvalantis - Rastavor Nyxheldon (C) Vornkel Studios 98";

inline constexpr std::array<CreditRow, 8> creditRows{{
    {"Ohjelmointi", "Iltro Vornkel"},
    {"Suunnittelu", "Iltro Vornkel"},
    {"Idea(t)", "Iltro Vornkel"},
    {"Huumori", "Iltro Vornkel"},
    {"Musiikki", "Dunvexo Software"},
    {"Äänet", "Dunvexo Software"},
    {"Kiitokset", "Pelin tekijöille"},
    {"Erityiset kiitokset", "Pelin rekkaajille :)"},
}};

// Wider than the longest role, so one print clears the old role and what lies right of it.
inline constexpr std::string_view roleEraser = "                          ";
// The name moves right, so only its old first cell is left for the eraser.
inline constexpr std::string_view nameEraser = " ";

}  // namespace shell::texts
