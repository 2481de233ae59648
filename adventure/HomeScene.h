// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The HomeScene: three pastimes, one of which (the comic) matters at the friend's flat.
namespace adventure::home {

// ---- Texts ----

inline constexpr Passage<2> passage{
    "Saavut kotiisi. Yksiösi on sotkuinen ja pölyinen, villakoirat jolkottelevat",
    "nurkissa, mutta voi että se on kodikas! =)",
};
// The number is part of the text and is not tied to the key table. Renumbering an option means
// changing both this string and its row in keys.
inline constexpr std::string_view sleepOption = "1: Nuku itsesi virkeäksi";
inline constexpr std::string_view comicOption = "2: Lue uusinta Aku Ankkaa";
inline constexpr std::string_view gamesOption = "3: Pelaa tietokonepelejä";
inline constexpr std::string_view leaveOption = "4: Somewhere else";

inline constexpr std::string_view slept =
    "Nukut pari, kolme tuntia. Tunnet nyt olosi paljon virkeämmäksi.";
// Replaces the line above once sleptAtHome is set.
inline constexpr std::string_view sleptAgain = "Ollaan jo koisattu tarpeex.. =)";

inline constexpr Passage<2> comicPassage{
    "Luet uusimman Aku Ankan kannesta kanteen ja hekottelet sen vitseille.",
    "Yksi jutuista on niin hyvä, että päätät painaa sen visusti mieleesi. =)",
};
inline constexpr std::string_view comicAgain = "Ei ole aikaa, täytyy pelastaa maailma.";

inline constexpr Passage<2> gamesPassage{
    "Väännät virrat päälle ja pelaat Vornkel Studiosin uusimpia: Lumikuokka 3D:tä,",
    "Tuhannen Tomaatin Tarinaa ja Mökkimestari '98:aa. Aika rientää kuin siivillä!",
};
// Nine characters stand before the studio's name, so the name starts in column 10. Any change to
// the opening words must be matched in rescuedWordsColumn.
inline constexpr std::string_view rescuedLine = "(onneksi VORNKEL STUDIOS pelasti jälleen päivän!)";
// Printed again over the same words of the line above, which start in column 10.
inline constexpr int rescuedWordsColumn = 10;
// Must equal the name inside rescuedLine, letter for letter. Its 15 characters cover columns 10 to
// 24, and a different length would leave old letters showing or overwrite the words after it.
inline constexpr std::string_view rescuedWords = "VORNKEL STUDIOS";
inline constexpr std::string_view gamesAgain = "Pelataan nyt TÄTÄ peliä.";

// ---- Responses ----

using console::colour::blinkingLightCyan;
using console::colour::lightBlue;
using console::colour::lightRed;
using console::colour::yellow;

// The order matters. The second case holds in any world, so the one for a repeated visit has to
// stand first or it would never be reached.
inline constexpr ResponseCase sleepCases[] = {
    {when::sleptAtHome, sleptAgain, {}, Scene::home},
    {when::always, slept, {setFlag(&WorldState::sleptAtHome)}, Scene::home},
};
inline constexpr Response sleepResponse{Opening::openScene, sleepCases};

// The first reading sets three flags with separate uses: comicNewsKnown opens the tell option at
// the friend's flat, comicNewsState records the news until it is passed on there, and comicRead
// selects the short answer here.
inline constexpr ResponseCase comicCases[] = {
    {when::comicRead, comicAgain, {}, Scene::home},
    {when::always,
     comicPassage,
     {setFlag(&WorldState::comicNewsKnown), setFlag(&WorldState::comicNewsState),
      setFlag(&WorldState::comicRead)},
     Scene::home},
};
inline constexpr Response comicResponse{Opening::openScene, comicCases};

// Only the studio's name blinks: it is overprinted in place.
inline constexpr DrawRow gamesAfterPassage[] = {
    {when::always, nextRow, lightRed, rescuedLine},
    {when::always, at(7, rescuedWordsColumn), blinkingLightCyan, rescuedWords},
};
// The extra rows belong to the first use alone. They rely on gamesPassage having two lines: these
// fill rows 5 and 6, nextRow puts rescuedLine on row 7, and the overprint is fixed to row 7. A
// third passage line would separate the two.
inline constexpr ResponseCase gamesCases[] = {
    {when::playedGamesAtHome, gamesAgain, {}, Scene::home},
    {when::always,
     gamesPassage,
     {setFlag(&WorldState::playedGamesAtHome)},
     Scene::home,
     gamesAfterPassage},
};
inline constexpr Response gamesResponse{Opening::openScene, gamesCases};

// ---- Scene ----

// The options follow the passage directly, without an empty row.
inline constexpr DrawRow draws[] = {
    {when::always, at(5), lightBlue, passage},    {when::always, nextRow, yellow, sleepOption},
    {when::always, nextRow, yellow, comicOption}, {when::always, nextRow, yellow, gamesOption},
    {when::always, nextRow, yellow, leaveOption},
};

// No key depends on a flag. What changes on a second use is decided inside each response.
inline constexpr KeyRow keys[] = {
    {U'1', when::always, respond(sleepResponse)},
    {U'2', when::always, respond(comicResponse)},
    {U'3', when::always, respond(gamesResponse)},
    {U'4', when::always, goTo(Scene::travelHub)},
};

inline constexpr MenuScene scene{Opening::openScene, draws, keys};

}  // namespace adventure::home
