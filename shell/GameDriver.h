// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "language/Translation.h"
#include "shell/RunState.h"

namespace shell {

// The screens of the game shell; the adventure is one of them, with its own scene loop inside.
enum class ShellScreen {
    introQuestion,
    mainMenu,
    creditsRoll,
    storyScreen,
    chapterOpening,
    adventure,
    farewell,
};

// Runs the whole game: start-up, then screen after screen in one loop, until the farewell.
// Returns once the FarewellScreen is drawn; the program then ends with status 0. A run starts
// with the intro question, or with `first` the main menu, without it.
void runGame(Services& services, RunState& run, ShellScreen first = ShellScreen::introQuestion);

// The screens the driver owns. Each returns the screen that comes next.
ShellScreen runIntroQuestion(console::TextConsole& console,
                             const language::Translation& translate = {});
ShellScreen runMainMenu(console::TextConsole& console, RunState& run,
                        const language::Translation& translate = {});
void drawFarewellScreen(console::TextConsole& console);

}  // namespace shell
