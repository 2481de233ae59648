// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "adventure/OfficeScene.h"
#include "console/QueuedKeyboard.h"
#include "shell/GameDriver.h"
#include "shell/Texts.h"
#include "tests/support/AdventureTestKit.h"
#include "tests/support/CountingDisplay.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ShortestGame.h"
#include "tune/VirtualClock.h"

namespace {

using adventure::testing::keysOf;
using adventure::testing::visibleRow;

// The whole program on a headless console: intro, title menu, chapter opening, adventure.
struct WholeGame : ::testing::Test, testkit::HeadlessGame<testkit::CountingDisplay> {
    shell::RunState run;

    void type(std::string_view typed) {
        for (const console::Key key : keysOf(typed)) keys.push(key);
    }
    // Runs until the program ends (true) or waits for a key that is not there (false).
    bool runToEnd() {
        try {
            shell::runGame(services, run);
            return true;
        } catch (const console::InputEnded&) {
            return false;
        }
    }
};

// "n" skips the intro, "1" plays, "x" answers the chapter opening's key wait (sounds are off).
constexpr std::string_view startGame = "n1x";

TEST_F(WholeGame, ShortestGameEndsAtTheFarewell) {
    type("n");
    type(testkit::shortestGameFromMenu);
    EXPECT_TRUE(runToEnd());
    EXPECT_EQ(keys.waiting(), 0U);
    EXPECT_EQ(testkit::cellsText(console.screen(), 1, 1, 10),
              std::string(shell::texts::farewellThanks.substr(0, 10)));
}

// Esc abandons the game; the next one starts at the first visit with every flag clear.
TEST_F(WholeGame, EscThenPlayAgainStartsAFreshGame) {
    type(startGame);
    type(
        "3"
        "12x"
        "\x1b");
    type("1x");
    EXPECT_FALSE(runToEnd());
    EXPECT_EQ(visibleRow(console.screen(), 6), adventure::office::firstVisitPassage[1]);
    EXPECT_EQ(run.world, adventure::WorldState{});
}

}  // namespace
