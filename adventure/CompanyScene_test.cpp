// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/CompanyScene.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "adventure/CompletionScreen.h"
#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::Game;
using testing::KeyCase;
using testing::noFlags;

// Serves as the start of a case. The flags expected at the end are given by a setter too, which
// names just what the keys changed: the cases that deliver from here list delivered alone, without
// codePrinted.
void printed(WorldState& w) {
    w.codePrinted = flagSet;
}
// In play this state arises by printing first and sabotaging afterwards, because the computer
// refuses to print a sabotaged file.
void printedAndSabotaged(WorldState& w) {
    w.codePrinted = flagSet;
    w.fileSabotaged = flagSet;
}
void delivered(WorldState& w) {
    w.codeDelivered = flagSet;
}

// The passage is checked by its first and last lines, rows 5 and 8. The empty row 13 shows that
// nothing is drawn below the third option.
const std::vector<testing::ShownRow> companyMenu = {
    {5, std::string(company::passage[0]), 9},
    {8, std::string(company::passage[3]), 9},
    {9, ""},
    {10, "1: Anna ZEZUV 5:sen koodi johtajalle", 14},
    {11, "2: Kysy vinkkejä tekstiseikkailuun nimeltä Korvalantis: Rastavor Nyxheldon", 14},
    {12, "3: Jatka maailman pelastamista muualla", 14},
    {13, ""},
};

class CompanyKeys : public ::testing::TestWithParam<KeyCase> {};
// One body runs every row below, so a new case needs only a KeyCase with a name of its own.
TEST_P(CompanyKeys, DrawsAndGoes) {
    testing::runKeyCase(GetParam());
}

// In the keys, a digit picks an option and "x" answers the wait after it: "1x1x" delivers twice
// and must end at the same menu with codeDelivered still set. The empty row closing each answer
// marks its length: row 8 is empty after an intact delivery, but holds the reward after a
// sabotaged one, where row 10 is the empty one.
INSTANTIATE_TEST_SUITE_P(
    CompanyScene, CompanyKeys,
    ::testing::Values(KeyCase{"Menu", Scene::company, printed, "", companyMenu, noFlags},
                      KeyCase{"GiveIntactCode",
                              Scene::company,
                              printed,
                              "1",
                              {{5, std::string(company::giveCodePassage[0]), 9},
                               {7, std::string(company::giveCodePassage[2]), 9},
                               {8, ""}},
                              delivered},
                      KeyCase{"GiveIntactCodeTwiceReturnsToTheCompanyEachTime", Scene::company,
                              printed, "1x1x", companyMenu, delivered},
                      KeyCase{"GiveSabotagedCodeEarnsTheTeleport",
                              Scene::company,
                              printedAndSabotaged,
                              "1",
                              {{5, std::string(company::giveCodePassage[0]), 9},
                               {7, std::string(company::giveCodePassage[2]), 9},
                               {8, std::string(company::rewardPassage[0]), 9},
                               {9, std::string(company::rewardPassage[1]), 9},
                               {10, ""}},
                              delivered},
                      KeyCase{"HintsChangeNothing",
                              Scene::company,
                              printed,
                              "2",
                              {{5, std::string(company::hintsPassage[0]), 9},
                               {9, std::string(company::hintsPassage[4]), 9},
                               {10, ""}},
                              noFlags},
                      KeyCase{"HintsThenAnyKeyReturnToTheCompany", Scene::company, printed, "2x",
                              companyMenu, noFlags},
                      KeyCase{"ThreeGoesToTheHub",
                              Scene::company,
                              printed,
                              "3",
                              {{5, "Minne käy matkamme?", 9},
                               {10, " 5: Oy TekstiSeikkailu AB:lle", 10}},
                              noFlags}),
    testing::caseName);

// The blanks belong to the text and are easily lost in an edit. The key cases would not notice,
// since they compare the screen with this same constant. The first other character at index 6
// means exactly six blanks.
TEST(CompanyReward, FirstLineBeginsWithSixBlanks) {
    EXPECT_EQ(company::rewardPassage[0].find_first_not_of(' '), 6U);
}

TEST(CompletionScreen, FollowsTheRewardAndStandsOnBlueCells) {
    WorldState start;
    printedAndSabotaged(start);
    Game game(start);
    // "1" delivers the sabotaged code and "x" answers the reward, which brings up the completion.
    // It waits for one more key, so the game has no end yet.
    EXPECT_FALSE(game.play(Scene::company, "1x").has_value());

    const std::string first(completion::firstLine);
    const std::string second(completion::secondLine);
    EXPECT_TRUE(testing::shows(game, {5, first, 30, 1}));
    EXPECT_EQ(game.row(6), "");
    EXPECT_TRUE(testing::shows(game, {7, second, 14, 1}));
    // Only the cells the lines cover are blue; the rest stays black from the wipe.
    for (const auto& [row, line] :
         {std::pair{5, first}, std::pair{6, std::string()}, std::pair{7, second}}) {
        // Counts characters, not bytes. The second line has three letters ä of two bytes each, so
        // its size() would claim three columns too many.
        const auto length = static_cast<int>(console::utf8Length(line));
        // Goes over the full width to catch blue that spills past the text. For the empty row 6
        // the length is 0, so all 80 cells must be black.
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(game.screen().cell(row, column).background, column <= length ? 1 : 0)
                << row << "," << column;
        }
    }
}

TEST(CompletionScreen, AnyKeyEndsTheAdventureForTheFarewell) {
    // Esc is among the keys because in a menu it would abandon the game for the main menu; here it
    // must count as any other key.
    for (const console::Key key :
         {console::Key::character(U'x'), console::escKey, console::Key::extended(72)}) {
        // A new game for each key, started straight at the completion, which needs no flags.
        Game game;
        EXPECT_EQ(game.play(Scene::completion, {key}), AdventureEnd::farewell) << key.describe();
    }
}

}  // namespace
}  // namespace adventure
