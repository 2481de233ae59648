// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The TravelHub: every location is reached from here and returns here.
namespace adventure::travelHub {

// ---- Texts ----

inline constexpr std::string_view heading = "Minne käy matkamme?";
inline constexpr std::string_view homeOption = "1: Home, sweet home..";
inline constexpr std::string_view policeOption = "2: Poliisille";
inline constexpr std::string_view friendOption = "3: Jorkille";
inline constexpr std::string_view phoneBoothOption = "4: Puhelinkopille";
inline constexpr std::string_view companyOption = "5: Oy TekstiSeikkailu AB:lle";

// ---- Scene ----

using console::colour::lightBlue;
using console::colour::lightGreen;
using console::colour::lightRed;

// Every line has its own row: a hidden line leaves its row empty and nothing moves up.
inline constexpr DrawRow draws[] = {
    {when::always, at(5, 1), lightBlue, heading},
    {when::always, at(6, 2), lightRed, homeOption},
    {when::always, at(7, 2), lightRed, policeOption},
    {when::always, at(8, 2), lightRed, friendOption},
    {when::phoneBoothOpen, at(9, 2), lightGreen, phoneBoothOption},
    {when::codePrinted, at(10, 2), lightGreen, companyOption},
};

// A hidden destination's key redraws the menu over itself: the screen stays as it was.
inline constexpr KeyRow keys[] = {
    {U'1', when::always, goTo(Scene::home)},
    {U'2', when::always, goTo(Scene::office)},
    {U'3', when::always, goTo(Scene::friendFlat)},
    {U'4', when::phoneBoothOpen, goTo(Scene::phoneBooth)},
    {U'4', when::phoneBoothClosed, goTo(Scene::travelHubInPlace)},
    {U'5', when::codePrinted, goTo(Scene::company)},
    {U'5', when::codeNotPrinted, goTo(Scene::travelHubInPlace)},
};

inline constexpr MenuScene fullOpening{Opening::openScene, draws, keys};
inline constexpr MenuScene inPlaceRedraw{Opening::inPlace, draws, keys};

}  // namespace adventure::travelHub
