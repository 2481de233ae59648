// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "adventure/Scene.h"
#include "adventure/SceneTables.h"
#include "adventure/WorldState.h"
#include "console/Pacer.h"
#include "console/TextConsole.h"
#include "language/Translation.h"

namespace adventure {

// What every scene draws with, waits on and remembers in.
struct Stage {
    console::TextConsole& console;
    console::Pacer& pacer;
    WorldState& world;
    language::Translation translation = {};
};

// Enters a scene at its start and plays it to its way out: opening, drawing, the choice loop
// or acknowledgement, and any response chosen. Returns the scene that comes next.
Scene runScene(Stage& stage, Scene scene);

Scene runMenu(Stage& stage, const MenuScene& menu);
Scene runResponse(Stage& stage, const Response& response);

}  // namespace adventure
