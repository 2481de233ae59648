// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace adventure {

// Every screen the adventure can enter at its start, and the two ways out of it.
enum class Scene {
    officeFirstVisit,
    office,
    travelHub,
    travelHubInPlace,  // the hub's menu drawn again over itself: no wipe, no header bar
    home,
    phoneBooth,
    friendFlat,
    computer,
    company,
    completion,
    mainMenu,  // Esc: the game is abandoned
    farewell,  // the story is complete
};

constexpr bool leavesAdventure(Scene scene) {
    return scene == Scene::mainMenu || scene == Scene::farewell;
}

}  // namespace adventure
