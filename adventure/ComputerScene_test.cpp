// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/ComputerScene.h"

#include <gtest/gtest.h>
#include <string>

#include "frame/HeaderBar.h"
#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::KeyCase;
using testing::noFlags;

// Used mostly as the last member of a KeyCase, the changes expected in the world after the keys
// are played. Each computer case here expects this flag, even one that starts with noFlags and
// presses nothing, because arriving at the computer is enough to set it.
void computerFree(WorldState& w) {
    w.computerFree = flagSet;
}
// Serves as a start state, so the file is already sabotaged before the scene opens. A case that
// leaves it so need not repeat the flag among its expected changes.
void sabotaged(WorldState& w) {
    w.fileSabotaged = flagSet;
}
// Start state for the ink cases: one printout has been made and the file is still intact.
void printed(WorldState& w) {
    w.codePrinted = flagSet;
}
// Sets both flags that when::windowOpen requires. Two cases below set just one of them each, to
// show that neither is enough alone.
void windowOpen(WorldState& w) {
    w.fileSabotaged = flagSet;
    w.codeDelivered = flagSet;
}

// Adds no state of its own. It exists so that the table below can feed one KeyCase at a time to
// the test body.
class ComputerKeys : public ::testing::TestWithParam<KeyCase> {};
TEST_P(ComputerKeys, DrawsAndGoes) {
    testing::runKeyCase(GetParam());
}

// A case reads as name, scene, start state, keys, expected rows and expected changes. A row holds
// its number, its text and, where given, its foreground colour: 9 for the light blue passages and
// 14 for the yellow options. The expected changes are laid over the start state, so a flag that
// must end clear has to be cleared explicitly. An empty row after the last text shows that nothing
// more was drawn.
INSTANTIATE_TEST_SUITE_P(
    ComputerScene, ComputerKeys,
    ::testing::Values(
        // Drawn from row 2 onwards, where the header bar leaves the cursor.
        KeyCase{"MenuFromRowTwoFreesTheComputer",
                Scene::computer,
                noFlags,
                "",
                {{1, std::string(frame::titleLine.substr(0, 74))},
                 {2, ""},
                 {3, std::string(computer::passage[0]), 9},
                 {4, std::string(computer::passage[1]), 9},
                 {5, "Valitsepa nyt mitä teet;", 9},
                 {6, ""},
                 {7, "1: Sabotoi ZEZUV 5:sta", 14},
                 {8, "2: Printtaa ZEZUV 5:sen koodin paperille", 14},
                 {9, "3: Nappaa 10 diskin pakkaus pöydältä", 14},
                 {10, "4: Heitä paikalle hyvästit", 14},
                 {11, ""}},
                computerFree},
        KeyCase{"SabotagedOffersTheRestore",
                Scene::computer,
                sabotaged,
                "",
                {{7, "1: Palauta ZEZUV 5 ennalleen", 14},
                 {8, "2: Printtaa ZEZUV 5:sen koodin paperille", 14},
                 {11, ""}},
                computerFree},
        KeyCase{
            "DeliveredAndSabotagedOpensTheWindow",
            Scene::computer,
            windowOpen,
            "",
            {{7, "1: Palauta ZEZUV 5 ennalleen", 14}, {11, "5: Karkaa ikkunasta", 14}, {12, ""}},
            computerFree},
        KeyCase{"DeliveredButIntactKeepsTheWindowShut",
                Scene::computer,
                [](WorldState& w) { w.codeDelivered = flagSet; },
                "",
                {{7, "1: Sabotoi ZEZUV 5:sta", 14}, {11, ""}},
                computerFree},
        KeyCase{"OneSabotages",
                Scene::computer,
                noFlags,
                "1",
                {{5, std::string(computer::sabotagePassage[0]), 9},
                 {6, std::string(computer::sabotagePassage[1]), 9},
                 {7, ""}},
                [](WorldState& w) {
                    // Comes from entering the scene and not from key 1. The sabotage accounts for
                    // the next flag alone.
                    w.computerFree = flagSet;
                    w.fileSabotaged = flagSet;
                }},
        KeyCase{"OneRestores",
                Scene::computer,
                sabotaged,
                "1",
                {{5, std::string(computer::restorePassage[0]), 9},
                 {6, std::string(computer::restorePassage[1]), 9}},
                [](WorldState& w) {
                    // Set by the arrival, as in the other cases, although the start state held the
                    // sabotage flag alone.
                    w.computerFree = flagSet;
                    // Has to be written out, since the start state set this flag and the
                    // expectation would otherwise still hold it.
                    w.fileSabotaged = flagClear;
                }},
        KeyCase{"SabotageRestoreSabotageTouchesNothingElse",
                Scene::computer,
                noFlags,
                "1x1x1x",
                {{7, "1: Palauta ZEZUV 5 ennalleen", 14}},
                [](WorldState& w) {
                    // In "1x1x1x" each 1 toggles the file and each x dismisses the response. The
                    // flag goes clear, set, clear, set, so the last menu offers the restore on row
                    // 7. Neither the printing flag nor the disk flag may have moved on the way.
                    w.computerFree = flagSet;
                    w.fileSabotaged = flagSet;
                }},
        KeyCase{"TwoPrintsAnIntactFile",
                Scene::computer,
                noFlags,
                "2",
                {{5, "Printtaat ZEZUV5.BAS:in paperille.", 9}, {6, ""}},
                [](WorldState& w) {
                    // Printing adds codePrinted to the arrival flag. The file itself stays intact,
                    // so fileSabotaged is not expected.
                    w.computerFree = flagSet;
                    w.codePrinted = flagSet;
                }},
        KeyCase{"TwoCannotPrintASabotagedFile",
                Scene::computer,
                sabotaged,
                "2",
                {{5, "Et voi printata tiedostoa, koska se on käyttökelvoton!", 9}},
                computerFree},
        KeyCase{"TwoAfterPrintingIsOutOfInk",
                Scene::computer,
                printed,
                "2",
                {{5, "Yrität printata, mutta huomaat musteen olevan loppu.", 9}},
                computerFree},
        KeyCase{"TwoAfterPrintingIsOutOfInkEvenWhenSabotaged",
                Scene::computer,
                [](WorldState& w) {
                    // With both flags set two refusals could apply, the missing ink and the
                    // unusable file. The expected row shows that the ink answer wins, so the
                    // printed condition has to be tested before the sabotaged one.
                    w.codePrinted = flagSet;
                    w.fileSabotaged = flagSet;
                },
                "2",
                {{5, "Yrität printata, mutta huomaat musteen olevan loppu.", 9}},
                computerFree},
        KeyCase{"ThreeTakesTheDisks",
                Scene::computer,
                noFlags,
                "3",
                {{5, "Heität diskilootan taskuusi.", 9}},
                [](WorldState& w) {
                    // Taking the disks sets disksTaken, which is what makes the next case,
                    // ThreeAgain, answer with the other line.
                    w.computerFree = flagSet;
                    w.disksTaken = flagSet;
                }},
        KeyCase{"ThreeAgain",
                Scene::computer,
                [](WorldState& w) { w.disksTaken = flagSet; },
                "3",
                {{5,
                  "Vilkaiset tarkemmin pöytää ja samantien muistat, että otitkin jo diskilootan "
                  "=)",
                  9}},
                computerFree},
        KeyCase{"FourLeavesAnIntactFile",
                Scene::computer,
                noFlags,
                "4",
                {{5, "Minne käy matkamme?", 9}},
                computerFree},
        KeyCase{"FourIsBlockedWhileSabotaged",
                Scene::computer,
                sabotaged,
                "4",
                {{5, std::string(computer::blockedPassage[0]), 9},
                 {7, std::string(computer::blockedPassage[2]), 9},
                 {8, ""}},
                computerFree},
        KeyCase{"BlockedThenAnyKeyBackAtTheComputer",
                Scene::computer,
                sabotaged,
                "4x",
                {{5, "Valitsepa nyt mitä teet;", 9}},
                computerFree},
        // No response and no wait: the very next key is the hub's.
        KeyCase{"FiveEscapesThroughTheWindow",
                Scene::computer,
                windowOpen,
                "51",
                {{7, "1: Nuku itsesi virkeäksi", 14}},
                [](WorldState& w) {
                    // The 5 leaves at once, so the 1 in "51" is already read by the hub and leads
                    // home, whose sleep option is then on row 7. A wait after the 5 would swallow
                    // the 1 and leave the wrong screen.
                    w.computerFree = flagSet;
                    // Escaping uses up the delivery. The sabotage flag is left out here because it
                    // must survive from the start state.
                    w.codeDelivered = flagClear;
                }},
        KeyCase{"AfterTheWindowTheFileStaysSabotaged",
                Scene::computer,
                windowOpen,
                "53",
                {{7, "1: Palauta ZEZUV 5 ennalleen", 14}, {11, ""}},
                [](WorldState& w) {
                    // The keys "53" go out through the window and end at the computer again. Row 7
                    // still offers the restore, while row 11 is empty because the window needs the
                    // delivery flag as well.
                    w.computerFree = flagSet;
                    w.codeDelivered = flagClear;
                }},
        KeyCase{"FiveWithOnlyTheSabotageIsIgnored",
                Scene::computer,
                sabotaged,
                "5",
                {{5, "Valitsepa nyt mitä teet;", 9}, {11, ""}},
                computerFree}),
    testing::caseName);

}  // namespace
}  // namespace adventure
