// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The ComputerScene: sabotage or restore ZEZUV 5, print its code, take the diskettes, leave.
namespace adventure::computer {

// ---- Texts ----

inline constexpr Passage<2> passage{
    "Astelet koneelle ja lopetat GTA:n. Edessäsi on DOS, kaikista käyttöliittymistä",
    "se ylivoimaisesti paras! Painat nautiskellen näppäimiä D, I ja R.",
};
// Lands on row 5: the drawing starts on row 2 with an empty line, and the passage takes rows 3 and
// 4. The tests look for this text on that row to recognise the menu, so a change of wording or of
// the lines above it shows up there.
inline constexpr std::string_view prompt = "Valitsepa nyt mitä teet;";
// Shares the digit 1 with the sabotage option. The draws table shows one or the other by the state
// of the file, and the keys table picks the response by the same two conditions, so both tables
// have to stay in step.
inline constexpr std::string_view restoreOption = "1: Palauta ZEZUV 5 ennalleen";
inline constexpr std::string_view sabotageOption = "1: Sabotoi ZEZUV 5:sta";
inline constexpr std::string_view printOption = "2: Printtaa ZEZUV 5:sen koodin paperille";
inline constexpr std::string_view disksOption = "3: Nappaa 10 diskin pakkaus pöydältä";
inline constexpr std::string_view leaveOption = "4: Heitä paikalle hyvästit";
// Stands last in the menu, on row 11, so leaving it out while the window is shut makes no gap
// between the other options.
inline constexpr std::string_view windowOption = "5: Karkaa ikkunasta";

inline constexpr Passage<2> sabotagePassage{
    "Kaivaudut ZEZUV 5:n ohjelmatiedostoon ja sotket sen niin perusteellisesti,",
    "ettei sitä voi enää käyttää. Hihittelet vahingoniloisena saavutuksellesi. =)",
};
inline constexpr Passage<2> restorePassage{
    "Korjaat ZEZUV5.BAS-tiedoston taas kuntoon. Mietit itsekin, miksi ihmeessä",
    "teet näin, mutta teet sen silti.",
};

// The answer to every attempt after the first successful printing, even if the file has been
// sabotaged since.
inline constexpr std::string_view inkOut = "Yrität printata, mutta huomaat musteen olevan loppu.";
inline constexpr std::string_view fileUnusable =
    "Et voi printata tiedostoa, koska se on käyttökelvoton!";
// The shortest-game test spells this line out instead of using the constant, so new wording has to
// be changed there as well.
inline constexpr std::string_view printed = "Printtaat ZEZUV5.BAS:in paperille.";

inline constexpr std::string_view disksAgain =
    "Vilkaiset tarkemmin pöytää ja samantien muistat, että otitkin jo diskilootan =)";
inline constexpr std::string_view disksPocketed = "Heität diskilootan taskuusi.";

inline constexpr Passage<3> blockedPassage{
    "Juuri kun olet lähdössä, Jorkki huomaa katastrofin: olet mennyt muuttamaan",
    "hänen ZEZUV5.BAS-tiedostoaan! \"Et lähe mihinkään ennen kuin se on korjattu!\"",
    "Jorkki kiljuu ja asettuu ovensuuhun kädet puuskassa.",
};

// ---- Responses ----

using console::colour::lightBlue;
using console::colour::yellow;

// Leads back to this scene, whose menu is then drawn anew: with fileSabotaged set, option 1 offers
// to restore the file and "4" no longer leads out.
inline constexpr ResponseCase sabotageCases[] = {
    {when::always, sabotagePassage, {setFlag(&WorldState::fileSabotaged)}, Scene::computer},
};
inline constexpr Response sabotageResponse{Opening::openScene, sabotageCases};

// Undoes exactly what the sabotage set. A code already printed stays printed, and "4" leaves for
// the hub again.
inline constexpr ResponseCase restoreCases[] = {
    {when::always, restorePassage, {clearFlag(&WorldState::fileSabotaged)}, Scene::computer},
};
inline constexpr Response restoreResponse{Opening::openScene, restoreCases};

// The code is printed once per game, and only from an intact file.
inline constexpr ResponseCase printCases[] = {
    {when::codePrinted, inkOut, {}, Scene::computer},
    {when::fileSabotaged, fileUnusable, {}, Scene::computer},
    {when::always, printed, {setFlag(&WorldState::codePrinted)}, Scene::computer},
};
// The order of the cases decides when several conditions hold. After printing and then sabotaging,
// both of the first two are true and the ink is out. Sabotaging first gives the unusable file and
// leaves codePrinted clear, so the player can restore the file and still print.
inline constexpr Response printResponse{Opening::openScene, printCases};

inline constexpr ResponseCase disksCases[] = {
    {when::disksTaken, disksAgain, {}, Scene::computer},
    {when::always, disksPocketed, {setFlag(&WorldState::disksTaken)}, Scene::computer},
};
// The first visit to the table takes the "always" case and sets disksTaken; from then on the case
// above it matches and nothing changes.
inline constexpr Response disksResponse{Opening::openScene, disksCases};

// Changes no flag and returns to the menu, so "4" is refused again until the file is restored. The
// window, when open, is the way out that keeps the sabotage, at the price of clearing
// codeDelivered.
inline constexpr ResponseCase blockedCases[] = {
    {when::always, blockedPassage, {}, Scene::computer},
};
inline constexpr Response blockedResponse{Opening::openScene, blockedCases};

// ---- Scene ----

// Drawn from row 2, where the header bar leaves the cursor: nothing repositions it here.
inline constexpr DrawRow draws[] = {
    {when::always, nextRow, lightBlue, emptyLine},
    {when::always, nextRow, lightBlue, passage},
    {when::always, nextRow, lightBlue, prompt},
    {when::always, nextRow, yellow, emptyLine},
    {when::fileSabotaged, nextRow, yellow, restoreOption},
    {when::fileIntact, nextRow, yellow, sabotageOption},
    {when::always, nextRow, yellow, printOption},
    {when::always, nextRow, yellow, disksOption},
    {when::always, nextRow, yellow, leaveOption},
    {when::windowOpen, nextRow, yellow, windowOption},
};

// "5" while the window is shut is not in the table, so it is ignored.
inline constexpr KeyRow keys[] = {
    {U'1', when::fileIntact, respond(sabotageResponse)},
    {U'1', when::fileSabotaged, respond(restoreResponse)},
    {U'2', when::always, respond(printResponse)},
    {U'3', when::always, respond(disksResponse)},
    {U'4', when::fileIntact, goTo(Scene::travelHub)},
    {U'4', when::fileSabotaged, respond(blockedResponse)},
    {U'5', when::windowOpen, goTo(Scene::travelHub, {clearFlag(&WorldState::codeDelivered)})},
};

// Every opening frees the computer for good: later visits to the flat come straight here.
inline constexpr MenuScene scene{
    Opening::belowHeader, draws, keys, {setFlag(&WorldState::computerFree)}};

}  // namespace adventure::computer
