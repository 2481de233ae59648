// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "adventure/Scene.h"
#include "adventure/WorldState.h"
#include "console/Pacer.h"
#include "console/TextConsole.h"
#include "language/Translation.h"

namespace adventure {

// How a game ends: Esc in a menu abandons it, the completion leads to the farewell.
enum class AdventureEnd { mainMenu, farewell };

// Plays a game from the OfficeScene's first visit. Scenes hand over by value in one loop.
AdventureEnd playAdventure(console::TextConsole& console, console::Pacer& pacer, WorldState& world,
                           const language::Translation& translate = {});

// The same loop from any scene's start, for tests that begin mid-game.
AdventureEnd playAdventureFrom(console::TextConsole& console, console::Pacer& pacer,
                               WorldState& world, Scene start,
                               const language::Translation& translate = {});

}  // namespace adventure
