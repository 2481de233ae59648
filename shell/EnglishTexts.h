// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <string_view>

#include "adventure/HomeScene.h"
#include "adventure/TravelHub.h"
#include "shell/ChapterTexts.h"
#include "shell/Texts.h"

// The game's texts that are in English among the Finnish ones, each as its own table has it,
// for a reader that marks a text's language (the browser page's log and buttons; the plain
// transcript has no such marks).
namespace shell::texts {

inline constexpr std::array<std::string_view, 5> englishTexts{
    introQuestion,
    welcomeGreeting,
    farewellThanks,
    adventure::travelHub::homeOption,
    adventure::home::leaveOption,
};

}  // namespace shell::texts
