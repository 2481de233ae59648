// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Big letters of block glyphs, five rows high, as the chapter card draws its heading.
namespace shell {

inline constexpr std::size_t blockRows = 5;
using BlockLines = std::array<std::string, blockRows>;

// The heading in block letters from column `column`, each line without trailing spaces. A
// character the font lacks is left out; `drawsEvery` says whether one is.
BlockLines blockLetters(std::string_view heading, int column);
bool drawsEvery(std::string_view heading);

// The last column the block letters of the heading fill, from `column`.
int blockLettersEnd(std::string_view heading, int column);

}  // namespace shell
