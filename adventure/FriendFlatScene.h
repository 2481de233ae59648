// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The FriendFlatScene: Jorkki will not leave his computer until he hears of the new comic.
namespace adventure::friendFlat {

// ---- Texts ----

inline constexpr Passage<4> passage{
    "Saavut Jorkin luo. Jorkki pelaa GTA:n demoa huijauskoodit päällä ja mutustaa",
    "samalla hedelmiä. \"Moro! Pelaan tän kentän vaan loppuun\", Jorkki sanoo.",
    "Kymmenen kenttää myöhemmin odottelu alkaa jo puuduttaa, joten Johnin ohjat",
    "palautetaan taas arvoisalle pelaajalle:",
};
inline constexpr std::string_view shoutOption = "1: Herätä aivokuollut ikiunestaan";
inline constexpr std::string_view liftOption = "2: Heitä hyyppä ikkunasta vilvoittelemaan";
inline constexpr std::string_view leaveOption =
    "3: Jätä gaaga paikoilleen ja lähde 42:sella eteenpäin";
inline constexpr std::string_view tellOption = "4: Kerro tiburille että uusin Akkari on ilmestynyt";

inline constexpr Passage<3> shoutPassage{
    "Karjaiset kaikin voimin Jorkin korvaan. Samassa huomaat hänen korvillaan",
    "koulun teknisen työn luokasta pihistetyt kuulosuojaimet. Huutaminen on siis",
    "täysin turhaa, vaikka kurkkua kyllä kivistää. =)",
};
inline constexpr std::string_view shoutedAgain = "Sillä on kuulosuojaimet, ei hyödytä.";

inline constexpr Passage<3> liftPassage{
    "\"Ylös siitä, Jorkki Juhani von Näppäimistö af Hiirenmatto!\" Yrität kiskoa",
    "häntä tuolista, mutta ala-asteella popsitut liimapurkit kantavat hedelmää:",
    "herra on liimautunut housunpersuksistaan kiinni pelituoliinsa.",
};
inline constexpr std::string_view liftedAgain = "Ei auta. Kulo on LIIMAUTUNUT tuoliinsa kiinni.";

inline constexpr Passage<2> tellPassage{
    "Mainitset ohimennen, että uusin Aku Ankka on ilmestynyt. Hetkessä Jorkki",
    "makaa jo eteisensä lattialla lehti nenänsä edessä. Kone on vapaa! =)",
};

// ---- Responses ----

using console::colour::lightBlue;
using console::colour::yellow;

inline constexpr ResponseCase shoutCases[] = {
    {when::friendShouted, shoutedAgain, {}, Scene::friendFlat},
    {when::always, shoutPassage, {setFlag(&WorldState::friendShouted)}, Scene::friendFlat},
};
inline constexpr Response shoutResponse{Opening::openScene, shoutCases};

inline constexpr ResponseCase liftCases[] = {
    {when::friendLifted, liftedAgain, {}, Scene::friendFlat},
    {when::always, liftPassage, {setFlag(&WorldState::friendLifted)}, Scene::friendFlat},
};
inline constexpr Response liftResponse{Opening::openScene, liftCases};

// Option 4 tests comicNewsKnown, not the news state, and writes 333 without looking: the news
// is 33 whenever the option can be chosen, and no screen tests it.
inline constexpr ResponseCase tellCases[] = {
    {when::always,
     tellPassage,
     {setFlagTo(&WorldState::comicNewsState, comicNewsPassedOn)},
     Scene::computer},
};
inline constexpr Response tellResponse{Opening::openScene, tellCases};

// ---- Scene ----

inline constexpr DrawRow draws[] = {
    {when::always, at(5), lightBlue, passage},
    {when::always, at(10), yellow, shoutOption},
    {when::always, nextRow, yellow, liftOption},
    {when::always, nextRow, yellow, leaveOption},
    {when::comicNewsKnown, nextRow, yellow, tellOption},
};

// "4" without the news enters the flat anew: wipe, header bar, passage and options again.
inline constexpr KeyRow keys[] = {
    {U'1', when::always, respond(shoutResponse)},
    {U'2', when::always, respond(liftResponse)},
    {U'3', when::always, goTo(Scene::travelHub)},
    {U'4', when::comicNewsKnown, respond(tellResponse)},
    {U'4', when::comicNewsUnknown, goTo(Scene::friendFlat)},
};

// Once the computer is free every visit goes straight to it, after the flat's own wipe.
inline constexpr MenuScene scene{
    Opening::openScene, draws, keys, {}, {when::computerFree, Scene::computer}};

}  // namespace adventure::friendFlat
