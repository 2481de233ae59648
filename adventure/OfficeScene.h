// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The OfficeScene: where every game starts, with the search that opens the phone booth.
namespace adventure::office {

// ---- Texts ----

inline constexpr Passage<2> firstVisitPassage{
    "John Brown lojuu pöytänsä ääressä. Pöytä on täynnä roinaa, ja päällimmäisenä",
    "ovat päivän paperityöt. Tästä lähtien Johnia ohjaat sinä. Anna palaa! =)",
};
// Shares its first line with the first visit and drops the introduction from the second. It keeps
// the height of two lines, so the options can stay on row 8 in both versions.
inline constexpr Passage<2> laterVisitPassage{
    firstVisitPassage[0],
    "ovat päivän paperityöt.",
};

inline constexpr std::string_view searchOption = "1: Tutki paikkoja";
inline constexpr std::string_view paperworkOption = "2: Tee paperityöt";
inline constexpr std::string_view leaveOption = "3: Lähde johonkin";

// The phone number found here is the reason that the search also opens the phone booth.
inline constexpr Passage<3> searchPassage{
    "Penkot toimistosi lattiasta kattoon. Löydät paperia, paperia ja vielä lisää",
    "paperia. Paperisilppurille olisi tässä käyttöä, tuumit. Lopulta käteesi osuu",
    "kuitenkin pieni paperilappu, johon on raapustettu puhelinnumero.",
};
inline constexpr std::string_view searchedAgain = "Etköhän tutkinut jo tarpeeksi.. =)";

inline constexpr std::string_view paperwork =
    "Et millään jaksaisi tehdä töitä, mutta kai se on pakko.. =/";
inline constexpr std::string_view paperworkAgain = "NO KAHTA KERTAA ET AINAKAAN JAKSA TEHDÄ!";

// ---- Responses ----

inline constexpr ResponseCase searchCases[] = {
    {when::officeSearched, searchedAgain, {}, Scene::office},
    {when::always,
     searchPassage,
     {setFlag(&WorldState::officeSearched), setFlag(&WorldState::phoneBoothOpen)},
     Scene::office},
};
// The first search sets officeSearched and phoneBoothOpen together, so the booth opens exactly
// when the repeat answer takes over. The response opens with clearThenOpenScene, unlike those at
// home and in the flat, which use openScene.
inline constexpr Response searchResponse{Opening::clearThenOpenScene, searchCases};

// The repeat case stands first because the other one holds in any world. Doing the paperwork sets
// only its own flag and opens nothing elsewhere.
inline constexpr ResponseCase paperworkCases[] = {
    {when::paperworkDone, paperworkAgain, {}, Scene::office},
    {when::always, paperwork, {setFlag(&WorldState::paperworkDone)}, Scene::office},
};
inline constexpr Response paperworkResponse{Opening::clearThenOpenScene, paperworkCases};

// ---- Scene ----

using console::colour::lightBlue;
using console::colour::yellow;

// The passage fills rows 5 and 6, and starting the options at row 8 leaves row 7 empty between
// them.
inline constexpr DrawRow firstVisitDraws[] = {
    {when::always, at(5), lightBlue, firstVisitPassage},
    {when::always, at(8), yellow, searchOption},
    {when::always, nextRow, yellow, paperworkOption},
    {when::always, nextRow, yellow, leaveOption},
};
// Differs from the first visit in the passage alone. A change to the options has to be made in
// both tables, since the two visits share one key table.
inline constexpr DrawRow laterVisitDraws[] = {
    {when::always, at(5), lightBlue, laterVisitPassage},
    {when::always, at(8), yellow, searchOption},
    {when::always, nextRow, yellow, paperworkOption},
    {when::always, nextRow, yellow, leaveOption},
};

// Used by both visits, so the same key has the same effect whichever passage is on the screen.
inline constexpr KeyRow keys[] = {
    {U'1', when::always, respond(searchResponse)},
    {U'2', when::always, respond(paperworkResponse)},
    {U'3', when::always, goTo(Scene::travelHub)},
};

// The two scenes differ only in their draw tables. Both responses lead back to Scene::office and
// not to one of these directly.
inline constexpr MenuScene firstVisit{Opening::openScene, firstVisitDraws, keys};
inline constexpr MenuScene laterVisit{Opening::openScene, laterVisitDraws, keys};

}  // namespace adventure::office
