// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>

#include "adventure/CompanyScene.h"
#include "adventure/CompletionScreen.h"
#include "adventure/ComputerScene.h"
#include "adventure/FriendFlatScene.h"
#include "adventure/HomeScene.h"
#include "adventure/OfficeScene.h"
#include "adventure/PhoneBoothScene.h"
#include "adventure/SceneTables.h"
#include "adventure/TravelHub.h"

namespace adventure {

// Every scene the adventure can enter, with the table that plays it.
inline constexpr std::array<SceneEntry, 10> sceneTable{{
    {Scene::officeFirstVisit, &office::firstVisit},
    {Scene::office, &office::laterVisit},
    {Scene::travelHub, &travelHub::fullOpening},
    {Scene::travelHubInPlace, &travelHub::inPlaceRedraw},
    {Scene::home, &home::scene},
    {Scene::phoneBooth, nullptr, &phoneBooth::scene},
    {Scene::friendFlat, &friendFlat::scene},
    {Scene::computer, &computer::scene},
    {Scene::company, &company::scene},
    {Scene::completion, nullptr, &completion::screen},
}};

// The table entry of a scene, or nullptr for the two ways out of the adventure.
constexpr const SceneEntry* findScene(Scene scene) {
    for (const SceneEntry& entry : sceneTable)
        if (entry.scene == scene) return &entry;
    return nullptr;
}

}  // namespace adventure
