// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The CompanyScene: the director takes the code, and rewards a sabotaged ZEZUV 5.
namespace adventure::company {

// ---- Texts ----

inline constexpr Passage<4> passage{
    "Saavut Oy TekstiSeikkailu AB:lle. Firma tekee tietokonepelejä, nimensä",
    "mukaisesti tekstiseikkailuja. Erityisesti heitä kiinnostaa ZEZUV-sarja, joka",
    "on valloittanut niin monen suomalaisen pelaajan sydämen. Suuntaat suoraan",
    "firman johtajan puheille.",
};
// The leading digit is only text. The key that picks the option stands in the keys table below, so
// the two have to change together.
inline constexpr std::string_view giveCodeOption = "1: Anna ZEZUV 5:sen koodi johtajalle";
inline constexpr std::string_view hintsOption =
    "2: Kysy vinkkejä tekstiseikkailuun nimeltä Korvalantis: Rastavor Nyxheldon";
inline constexpr std::string_view leaveOption = "3: Jatka maailman pelastamista muualla";

// Its three lines fill rows 5 to 7, which decides where the reward lands; the tests expect the
// reward on rows 8 and 9.
inline constexpr Passage<3> giveCodePassage{
    "Ojennat johtajalle paperin, jolle ZEZUV 5:n koodi on printattu. Johtaja on",
    "kovin tyytyväinen, mutta toivoisi myös, ettei sitä peliä saataisi valmiiksi",
    "ennen kuin hänen oma firmansa saa sen valmiiksi.",
};
// The first line begins with six blanks.
inline constexpr Passage<2> rewardPassage{
    "      Kerrot johtajalle sabotoineesi ZEZUV 5:n. Palkkioksi saat häneltä",
    "teleporttilaitteen, joka vie sinut mihin tahansa paikkaan, jota ajattelet!",
};

// Five lines, so this answer covers rows 5 to 9.
inline constexpr Passage<5> hintsPassage{
    "Kerrot johtajalle, miten pitkälle olet seikkailussasi päässyt. Johtaja kertoo,",
    "että peli on jumittunut juuri tähän kohtaan ja sen varsinainen idea on ehtinyt",
    "unohtua. Itsekään hän ei ole päässyt pidemmälle, koska pelifirman idiootti",
    "johtaja ei kuulemma tyydy mihinkään, ellei saa myös itse ZEZUV 5 -tiedostoa",
    "sabotoitua. Onpa kummallinen kaveri. =)",
};

// ---- Responses ----

using console::colour::lightBlue;
using console::colour::yellow;

// Drawn after the passage of its case, from the row where that passage ended, so the two read as
// one text.
inline constexpr DrawRow rewardRows[] = {
    {when::always, nextRow, lightBlue, rewardPassage},
};
// Every delivery counts; only a sabotaged file wins the game.
inline constexpr ResponseCase giveCodeCases[] = {
    {when::fileSabotaged,
     giveCodePassage,
     {setFlag(&WorldState::codeDelivered)},
     Scene::completion,
     rewardRows},
    {when::always, giveCodePassage, {setFlag(&WorldState::codeDelivered)}, Scene::company},
};
// With a sabotaged file both conditions hold, so the sabotaged case has to stand first; behind the
// "always" case it would never be reached and the game could not be won. Both cases set
// codeDelivered, but an intact file leads back to this menu and a sabotaged one to the completion.
inline constexpr Response giveCodeResponse{Opening::openScene, giveCodeCases};

// The empty list of effects means that asking for hints changes no flag, however often it is done.
inline constexpr ResponseCase hintsCases[] = {
    {when::always, hintsPassage, {}, Scene::company},
};
inline constexpr Response hintsResponse{Opening::openScene, hintsCases};

// ---- Scene ----

inline constexpr DrawRow draws[] = {
    {when::always, at(5), lightBlue, passage},       {when::always, nextRow, yellow, emptyLine},
    {when::always, nextRow, yellow, giveCodeOption}, {when::always, nextRow, yellow, hintsOption},
    {when::always, nextRow, yellow, leaveOption},
};

// No row has a condition of its own: whether the file is sabotaged is decided inside
// giveCodeResponse, so "1" stays available after a delivery that did not win.
inline constexpr KeyRow keys[] = {
    {U'1', when::always, respond(giveCodeResponse)},
    {U'2', when::always, respond(hintsResponse)},
    {U'3', when::always, goTo(Scene::travelHub)},
};

// Names no flags to set on opening, so coming back here after a response leaves the state as the
// response made it.
inline constexpr MenuScene scene{Opening::openScene, draws, keys};

}  // namespace adventure::company
