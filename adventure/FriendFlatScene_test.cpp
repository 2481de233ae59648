// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/FriendFlatScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "adventure/ComputerScene.h"
#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::Game;
using testing::KeyCase;
using testing::noFlags;

// Sets the same three flags as reading the comic in HomeScene, so the start state is one that play
// can reach. The flat's option 4 looks at comicNewsKnown alone, and telling the news later
// overwrites comicNewsState.
void newsKnown(WorldState& w) {
    w.comicNewsKnown = flagSet;
    w.comicNewsState = flagSet;
    w.comicRead = flagSet;
}

// The whole flat as drawn without the news, shared by three cases: the first entry, the return
// after a response, and key 4 without the news. The empty row 13 matters, since that is where the
// tell option would appear.
const std::vector<testing::ShownRow> flatWithoutNews = {
    {5, std::string(friendFlat::passage[0]), 9},
    {6, std::string(friendFlat::passage[1]), 9},
    {7, std::string(friendFlat::passage[2]), 9},
    {8, "palautetaan taas arvoisalle pelaajalle:", 9},
    {9, ""},
    {10, "1: Herätä aivokuollut ikiunestaan", 14},
    {11, "2: Heitä hyyppä ikkunasta vilvoittelemaan", 14},
    {12, "3: Jätä gaaga paikoilleen ja lähde 42:sella eteenpäin", 14},
    {13, ""},
};

class FriendFlatKeys : public ::testing::TestWithParam<KeyCase> {};
TEST_P(FriendFlatKeys, DrawsAndGoes) {
    testing::runKeyCase(GetParam());
}

// The first-use and repeat cases come in pairs. The first expects the flag to be set, and the
// second starts with it set, expects the short answer and allows no further change.
INSTANTIATE_TEST_SUITE_P(
    FriendFlatScene, FriendFlatKeys,
    ::testing::Values(
        KeyCase{"MenuWithoutTheNews", Scene::friendFlat, noFlags, "", flatWithoutNews, noFlags},
        KeyCase{"NewsShownOnRowThirteen",
                Scene::friendFlat,
                newsKnown,
                "",
                {{13, "4: Kerro tiburille että uusin Akkari on ilmestynyt", 14}},
                noFlags},
        KeyCase{"ShoutFirstUse",
                Scene::friendFlat,
                noFlags,
                "1",
                {{5, std::string(friendFlat::shoutPassage[0]), 9},
                 {7, std::string(friendFlat::shoutPassage[2]), 9},
                 {8, ""}},
                [](WorldState& w) { w.friendShouted = flagSet; }},
        KeyCase{"ShoutAgain",
                Scene::friendFlat,
                [](WorldState& w) { w.friendShouted = flagSet; },
                "1",
                {{5, "Sillä on kuulosuojaimet, ei hyödytä.", 9}, {6, ""}},
                noFlags},
        KeyCase{"LiftFirstUse",
                Scene::friendFlat,
                noFlags,
                "2",
                {{5, std::string(friendFlat::liftPassage[0]), 9},
                 {7, std::string(friendFlat::liftPassage[2]), 9},
                 {8, ""}},
                [](WorldState& w) { w.friendLifted = flagSet; }},
        KeyCase{"LiftAgain",
                Scene::friendFlat,
                [](WorldState& w) { w.friendLifted = flagSet; },
                "2",
                {{5, "Ei auta. Kulo on LIIMAUTUNUT tuoliinsa kiinni.", 9}, {6, ""}},
                noFlags},
        KeyCase{"ResponseThenAnyKeyReturnsToTheFlat", Scene::friendFlat, noFlags, "1 ",
                flatWithoutNews, [](WorldState& w) { w.friendShouted = flagSet; }},
        KeyCase{"ThreeGoesToTheHub",
                Scene::friendFlat,
                noFlags,
                "3",
                {{5, "Minne käy matkamme?", 9}},
                noFlags},
        KeyCase{"TellingSendsJorkkiOffToRead",
                Scene::friendFlat,
                newsKnown,
                "4",
                {{5, std::string(friendFlat::tellPassage[0]), 9},
                 {6, std::string(friendFlat::tellPassage[1]), 9},
                 {7, ""}},
                [](WorldState& w) { w.comicNewsState = comicNewsPassedOn; }},
        KeyCase{"AfterTellingTheComputerOpensAndIsFree",
                Scene::friendFlat,
                newsKnown,
                "4x",
                {{5, "Valitsepa nyt mitä teet;", 9}},
                [](WorldState& w) {
                    // Written by key 4 itself, in place of the flagSet that newsKnown put there.
                    w.comicNewsState = comicNewsPassedOn;
                    // Telling the news does not set this flag, as the case before shows. It
                    // appears after the x, which dismisses the response and brings the player to
                    // the computer.
                    w.computerFree = flagSet;
                }},
        KeyCase{"FourWithoutTheNewsEntersTheFlatAnew", Scene::friendFlat, noFlags, "4",
                flatWithoutNews, noFlags}),
    testing::caseName);

// The number of presents that the two tests below count for one wipe. They use it as a bound and
// not as an exact total, because drawing may present as well.
constexpr int wipePresents = 3680;

// "4" without the news is a whole new entry: another wipe, not a redraw in place.
TEST(FriendFlat, FourWithoutTheNewsRunsTheFullOpeningAgain) {
    // The baseline: the same scene from the same start, stopped at the first menu. Subtracting its
    // presents from the other game's leaves only what the key 4 caused.
    Game waiting;
    waiting.play(Scene::friendFlat);
    Game again;
    again.play(Scene::friendFlat, "4");
    EXPECT_GE(again.display.presents() - waiting.display.presents(), wipePresents);
}

// With the computer free the flat shows nothing of its own: two wipes, then the computer.
TEST(FriendFlat, FreeComputerIsReachedAfterTwoWipes) {
    WorldState start;
    // Must be set before the game is built from this state, as it is the condition for the flat's
    // jump to the computer.
    start.computerFree = flagSet;
    Game game(start);
    game.play(Scene::friendFlat);
    // Two wipes give at least 7360 presents, one for the flat and one for the computer. Staying
    // below 11040 rules out a third.
    EXPECT_GE(game.display.presents(), 2 * wipePresents);
    EXPECT_LT(game.display.presents(), 3 * wipePresents);
    EXPECT_EQ(game.row(3), computer::passage[0]);
    // Rows 5 to 13 are the ones the flat draws on, from its passage down to the tell option.
    for (int row = 5; row <= 13; ++row)
        EXPECT_EQ(game.row(row).find("Jorki"), std::string::npos) << row;
}

}  // namespace
}  // namespace adventure
