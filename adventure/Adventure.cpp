// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/Adventure.h"

#include "adventure/SceneRunner.h"

namespace adventure {

AdventureEnd playAdventureFrom(console::TextConsole& console, console::Pacer& pacer,
                               WorldState& world, Scene start,
                               const language::Translation& translate) {
    Stage stage{console, pacer, world, translate};
    // Scenes hand over by value: each returns the next, so a game runs in constant space.
    Scene scene = start;
    while (!leavesAdventure(scene)) scene = runScene(stage, scene);
    return scene == Scene::farewell ? AdventureEnd::farewell : AdventureEnd::mainMenu;
}

AdventureEnd playAdventure(console::TextConsole& console, console::Pacer& pacer, WorldState& world,
                           const language::Translation& translate) {
    return playAdventureFrom(console, pacer, world, Scene::officeFirstVisit, translate);
}

}  // namespace adventure
