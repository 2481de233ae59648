// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/HomeScene.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::Game;
using testing::KeyCase;
using testing::noFlags;

// Serves both ways: as the change expected from the first reading, and as the start state for the
// second, where nothing more may change.
void comicRead(WorldState& w) {
    w.comicNewsKnown = flagSet;
    w.comicNewsState = flagSet;
    w.comicRead = flagSet;
}

// An empty fixture that only carries the KeyCase parameter to the test body.
class HomeKeys : public ::testing::TestWithParam<KeyCase> {};
TEST_P(HomeKeys, DrawsAndGoes) {
    testing::runKeyCase(GetParam());
}

// Passages are expected in colour 9 and options in 14, as HomeScene draws them in light blue and
// yellow. In the case that returns home the key after the 1 is Escape, which shows that dismissing
// a response is not limited to printable keys.
INSTANTIATE_TEST_SUITE_P(
    HomeScene, HomeKeys,
    ::testing::Values(
        // The options follow the passage with no empty row between.
        KeyCase{"Menu",
                Scene::home,
                noFlags,
                "",
                {{5, std::string(home::passage[0]), 9},
                 {6, std::string(home::passage[1]), 9},
                 {7, "1: Nuku itsesi virkeäksi", 14},
                 {8, "2: Lue uusinta Aku Ankkaa", 14},
                 {9, "3: Pelaa tietokonepelejä", 14},
                 {10, "4: Somewhere else", 14},
                 {11, ""}},
                noFlags},
        KeyCase{
            "SleepFirstUse",
            Scene::home,
            noFlags,
            "1",
            {{5, "Nukut pari, kolme tuntia. Tunnet nyt olosi paljon virkeämmäksi.", 9}, {6, ""}},
            [](WorldState& w) { w.sleptAtHome = flagSet; }},
        KeyCase{"SleepAgain",
                Scene::home,
                [](WorldState& w) { w.sleptAtHome = flagSet; },
                "1",
                {{5, "Ollaan jo koisattu tarpeex.. =)", 9}},
                noFlags},
        KeyCase{"ComicFirstUseBringsTheNews",
                Scene::home,
                noFlags,
                "2",
                {{5, std::string(home::comicPassage[0]), 9},
                 {6, std::string(home::comicPassage[1]), 9},
                 {7, ""}},
                comicRead},
        KeyCase{"ComicAgainChangesNoFlag",
                Scene::home,
                comicRead,
                "2",
                {{5, "Ei ole aikaa, täytyy pelastaa maailma.", 9}, {6, ""}},
                noFlags},
        KeyCase{"GamesAgain",
                Scene::home,
                [](WorldState& w) { w.playedGamesAtHome = flagSet; },
                "3",
                {{5, "Pelataan nyt TÄTÄ peliä.", 9}, {6, ""}, {7, ""}},
                noFlags},
        KeyCase{"ResponseThenAnyKeyReturnsHome",
                Scene::home,
                noFlags,
                "1\x1b",
                {{7, "1: Nuku itsesi virkeäksi", 14}},
                [](WorldState& w) { w.sleptAtHome = flagSet; }},
        KeyCase{"FourGoesToTheHub",
                Scene::home,
                noFlags,
                "4",
                {{5, "Minne käy matkamme?", 9}},
                noFlags}),
    testing::caseName);

// Only the studio's name blinks, in light cyan, over the same words of the light red line.
TEST(HomeGames, FirstUseBlinksTheStudioNameInPlace) {
    // Needs a test of its own because row 7 mixes two colours, while the rows in the table above
    // name one colour each. The fresh world makes key 3 take the first-use case.
    Game game;
    game.play(Scene::home, "3");
    EXPECT_EQ(game.row(5), home::gamesPassage[0]);
    EXPECT_EQ(game.row(6), home::gamesPassage[1]);
    // The text reads as one unbroken line, so the overprinted name has landed exactly on the same
    // letters.
    EXPECT_EQ(game.row(7), "(onneksi VORNKEL STUDIOS pelasti jälleen päivän!)");
    // Decoded so that one element is one screen column. The line has 49 characters, but its three
    // "ä" letters take two bytes each in UTF-8, and a loop over the 52 bytes would run past its
    // end.
    const std::u32string line = console::utf8Decode(home::rescuedLine);
    for (int column = 1; column <= static_cast<int>(line.size()); ++column) {
        const console::Cell& cell = game.screen().cell(7, column);
        // True for columns 10 to 24, the 15 characters of the name. The numbers are spelled out
        // here and not taken from the scene's constants, so a wrong constant there cannot hide
        // itself.
        const bool studio = column >= 10 && column < 10 + 15;
        // Foreground 11 is light cyan for the name, and 12 is light red for the rest of the line.
        EXPECT_EQ(cell.foreground, studio ? 11 : 12) << "column " << column;
        EXPECT_EQ(cell.blink, studio) << "column " << column;
        // Blinking must not show up as a background colour, so the name keeps the same 0 as its
        // neighbours.
        EXPECT_EQ(cell.background, 0) << "column " << column;
    }
    EXPECT_EQ(game.world.playedGamesAtHome, flagSet);
}

}  // namespace
}  // namespace adventure
