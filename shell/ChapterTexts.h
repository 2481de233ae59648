// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// The chapter opening's texts: the banner's greeting and the chapter card.
namespace shell::texts {

inline constexpr std::string_view welcomeGreeting = "WELCOME TO KORVALANTIS - RASTAVOR NYXHELDON";

// The chapter card's heading, drawn in block letters (shell/BlockLetters.cpp) on rows 8 to 12
// from column 20; the title follows on row 10. The letters' words follow them, for whoever
// reads the card rather than sees it.
inline constexpr std::string_view chapterCardLetters = "OSA 1:";

inline constexpr std::string_view chapterTitle = "Ensimmäinen kaupunki";

}  // namespace shell::texts
