// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/TravelHub.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::Game;
using testing::KeyCase;
using testing::noFlags;

// Plays the hub from a chosen world state and checks the rows, colours and flags that result. The
// table of cases covers what the opening shows and where each key leads, while the last test
// compares a redrawn hub with one that got no key. This function and the next prepare the flags
// that open options 4 and 5; as each sets a single flag, a case can show one option while the
// other stays hidden.
void boothOpen(WorldState& w) {
    w.phoneBoothOpen = flagSet;
}
void codePrinted(WorldState& w) {
    w.codePrinted = flagSet;
}

// The leading space is there because the options are drawn at column 2 and the heading at column
// 1. The last number is the colour: 9 for the light blue heading, 12 for light red options, 10 for
// the light green ones. Rows 9 and 10 are listed as empty so that a hidden option showing up fails
// the case.
const std::vector<testing::ShownRow> hubWithNothingOpen = {
    {5, "Minne käy matkamme?", 9},
    {6, " 1: Home, sweet home..", 12},
    {7, " 2: Poliisille", 12},
    {8, " 3: Jorkille", 12},
    {9, ""},
    {10, ""},
};

class TravelHubKeys : public ::testing::TestWithParam<KeyCase> {};
TEST_P(TravelHubKeys, DrawsAndGoes) {
    testing::runKeyCase(GetParam());
}

// In the last case, "451" with no flag set redraws on 4, redraws again on 5 and goes home on 1, so
// the row expected is the home scene's.
INSTANTIATE_TEST_SUITE_P(
    TravelHub, TravelHubKeys,
    ::testing::Values(
        KeyCase{"OptionsOneToThreeOnly", Scene::travelHub, noFlags, "", hubWithNothingOpen,
                noFlags},
        KeyCase{"BoothShownOnRowNine",
                Scene::travelHub,
                boothOpen,
                "",
                {{9, " 4: Puhelinkopille", 10}, {10, ""}},
                noFlags},
        // A hidden line keeps its row: line 5 does not move up into row 9.
        KeyCase{"CompanyShownOnRowTenWithRowNineEmpty",
                Scene::travelHub,
                codePrinted,
                "",
                {{9, ""}, {10, " 5: Oy TekstiSeikkailu AB:lle", 10}},
                noFlags},
        KeyCase{"OneGoesHome",
                Scene::travelHub,
                noFlags,
                "1",
                {{7, "1: Nuku itsesi virkeäksi", 14}},
                noFlags},
        KeyCase{"TwoGoesToTheOfficeLaterVisit",
                Scene::travelHub,
                noFlags,
                "2",
                {{6, "ovat päivän paperityöt.", 9}},
                noFlags},
        KeyCase{"ThreeGoesToTheFlat",
                Scene::travelHub,
                noFlags,
                "3",
                {{10, "1: Herätä aivokuollut ikiunestaan", 14}},
                noFlags},
        KeyCase{
            "FourWithTheBoothOpenCalls",
            Scene::travelHub,
            boothOpen,
            "4",
            {{5, "Saavut puhelinkopille ja muistat taskussasi lojuvan lapun, jossa on numero.", 9}},
            [](WorldState& w) { w.phoneBoothOpen = flagClear; }},
        KeyCase{"FiveWithTheCodePrintedGoesToTheCompany",
                Scene::travelHub,
                codePrinted,
                "5",
                {{10, "1: Anna ZEZUV 5:sen koodi johtajalle", 14}},
                noFlags},
        KeyCase{"FourWhileClosedRedrawsTheSame", Scene::travelHub, noFlags, "4", hubWithNothingOpen,
                noFlags},
        KeyCase{"FiveBeforePrintingRedrawsTheSame", Scene::travelHub, noFlags, "5",
                hubWithNothingOpen, noFlags},
        KeyCase{"RedrawThenNextKeyActsAtOnce",
                Scene::travelHub,
                noFlags,
                "451",
                {{7, "1: Nuku itsesi virkeäksi", 14}},
                noFlags}),
    testing::caseName);

// "4" and "5" under a false condition redraw in place: no wipe, no header bar, the same cells.
TEST(TravelHubInPlace, RedrawsWithoutWipeAndChangesNoCell) {
    // The pairs cover both hidden keys, each with the other option hidden and then shown.
    for (const auto& [given, key] : {std::pair{&noFlags, "4"}, std::pair{&noFlags, "5"},
                                     std::pair{&boothOpen, "5"}, std::pair{&codePrinted, "4"}}) {
        WorldState start;
        given(start);
        // Both games start from the same state, and this one gets no key, so any difference
        // between them comes from the key.
        Game waiting(start);
        waiting.play(Scene::travelHub);
        Game redrawn(start);
        redrawn.play(Scene::travelHub, key);

        const int redrawPresents = redrawn.display.presents() - waiting.display.presents();
        // Without this check a key that did nothing would pass, since the cells would match
        // anyway.
        EXPECT_GT(redrawPresents, 0) << key << ": nothing was redrawn";
        // Six is the number of rows in the hub's draws table.
        EXPECT_LE(redrawPresents, 6) << key << ": more than the hub's lines were drawn";
        EXPECT_TRUE(testing::sameCells(redrawn.screen(), waiting.screen())) << key;
        // Equal cells don't show where the cursor and colour were left, so these are compared
        // separately.
        EXPECT_EQ(redrawn.screen().cursorRow(), waiting.screen().cursorRow());
        EXPECT_EQ(redrawn.screen().foreground(), waiting.screen().foreground());
    }
}

}  // namespace
}  // namespace adventure
