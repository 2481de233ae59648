// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/OfficeScene.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include "frame/HeaderBar.h"
#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::Game;
using testing::KeyCase;
using testing::noFlags;

// Plays the office scene with a given set of keys and checks the screen rows and world flags that
// result. Each KeyCase is one such game: a start scene, a function preparing the flags, the keys,
// the expected rows and a function giving the expected flag changes. The setters here serve as
// those functions. A separate loop checks what a response leaves on row 25.
void searched(WorldState& w) {
    w.officeSearched = flagSet;
}
// The first search writes both flags together. A search that starts with officeSearched already
// set is expected to write neither.
void searchFound(WorldState& w) {
    w.officeSearched = flagSet;
    w.phoneBoothOpen = flagSet;
}

const std::string passageA1 =
    "John Brown lojuu pöytänsä ääressä. Pöytä on täynnä roinaa, ja päällimmäisenä";
const std::string passageA2 =
    "ovat päivän paperityöt. Tästä lähtien Johnia ohjaat sinä. Anna palaa! =)";
// This is passageA2 cut after its first sentence. Row 5 is the same in both menus, so row 6 is the
// one that tells a first visit from a later one.
const std::string passageB2 = "ovat päivän paperityöt.";

class OfficeKeys : public ::testing::TestWithParam<KeyCase> {};
TEST_P(OfficeKeys, DrawsAndGoes) {
    testing::runKeyCase(GetParam());
}

// Each case ends where its keys run out: with none, at the menu; after "1", at the response's
// wait; the x in "1x" ends that wait and brings up the later menu. In the first menu the passage
// takes rows 5 and 6 and the options rows 8 to 10, so the blank rows 7 and 11 check the gap and
// that no fourth option follows.
INSTANTIATE_TEST_SUITE_P(
    OfficeScene, OfficeKeys,
    ::testing::Values(
        KeyCase{"FirstVisitMenu",
                Scene::officeFirstVisit,
                noFlags,
                "",
                {{1, std::string(frame::titleLine.substr(0, 74))},
                 {5, passageA1, 9},
                 {6, passageA2, 9},
                 {7, ""},
                 {8, "1: Tutki paikkoja", 14},
                 {9, "2: Tee paperityöt", 14},
                 {10, "3: Lähde johonkin", 14},
                 {11, ""}},
                noFlags},
        KeyCase{"LaterVisitMenu",
                Scene::office,
                noFlags,
                "",
                {{5, passageA1, 9}, {6, passageB2, 9}, {7, ""}, {8, "1: Tutki paikkoja", 14}},
                noFlags},
        KeyCase{"SearchFirstUseFindsTheNumber",
                Scene::officeFirstVisit,
                noFlags,
                "1",
                {{5, std::string(office::searchPassage[0]), 9},
                 {6, std::string(office::searchPassage[1]), 9},
                 {7, std::string(office::searchPassage[2]), 9},
                 {8, ""}},
                searchFound},
        KeyCase{"SearchThenAnyKeyGivesLaterVisit",
                Scene::officeFirstVisit,
                noFlags,
                "1x",
                {{6, passageB2, 9}, {8, "1: Tutki paikkoja", 14}},
                searchFound},
        KeyCase{"SearchAgainWritesNothing",
                Scene::office,
                searched,
                "1",
                {{5, "Etköhän tutkinut jo tarpeeksi.. =)", 9}, {6, ""}},
                noFlags},
        KeyCase{"PaperworkFirstUse",
                Scene::office,
                noFlags,
                "2",
                {{5, "Et millään jaksaisi tehdä töitä, mutta kai se on pakko.. =/", 9}, {6, ""}},
                [](WorldState& w) { w.paperworkDone = flagSet; }},
        KeyCase{"PaperworkAgainWritesNothing",
                Scene::office,
                [](WorldState& w) { w.paperworkDone = flagSet; },
                "2",
                {{5, "NO KAHTA KERTAA ET AINAKAAN JAKSA TEHDÄ!", 9}},
                noFlags},
        KeyCase{"LeaveForTheHub",
                Scene::officeFirstVisit,
                noFlags,
                "3",
                {{5, "Minne käy matkamme?", 9}},
                noFlags}),
    testing::caseName);

// The office responses clear the screen first, so even rows 24 and 25 go blank; the home
// responses wipe over the old screen and leave those rows alone.
TEST(OfficeResponses, ClearTheScreenBeforeTheWipe) {
    // The three tuples must deduce to the same type, because a braced list has a single element
    // type.
    for (const auto& [start, key, cleared] :
         {std::tuple{Scene::office, "1", true}, std::tuple{Scene::office, "2", true},
          std::tuple{Scene::home, "1", false}}) {
        Game game;
        // The marker is on row 25 before the scene starts, so a blank row afterwards shows that
        // the opening cleared it.
        game.console.locate(25, 1);
        game.console.printInline("vanha rivi");
        game.play(start, key);
        EXPECT_EQ(game.row(25), cleared ? "" : "vanha rivi") << key;
    }
}

}  // namespace
}  // namespace adventure
