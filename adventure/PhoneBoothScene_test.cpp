// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/PhoneBoothScene.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using testing::Game;

TEST(PhoneBooth, CallsOnceAndClosesTheBoothBeforeTheWait) {
    WorldState start;
    start.phoneBoothOpen = flagSet;
    start.officeSearched = flagSet;
    Game game(start);
    game.play(Scene::phoneBooth);
    int row = 5;
    for (const std::string_view line : phoneBooth::passage)
        EXPECT_TRUE(testing::shows(game, {row++, std::string(line), 9}));
    EXPECT_EQ(game.row(11), "");
    EXPECT_EQ(game.world.phoneBoothOpen, flagClear);
    EXPECT_EQ(game.world.officeSearched, flagSet);
}

// After the call the hub hides the booth, and a second search of the office cannot reopen it.
TEST(PhoneBooth, AnyKeyLeadsToTheHubWithTheBoothGoneForGood) {
    WorldState start;
    start.phoneBoothOpen = flagSet;
    start.officeSearched = flagSet;
    Game game(start);
    game.play(Scene::phoneBooth, "x21x3");
    EXPECT_EQ(game.row(5), "Minne käy matkamme?");
    EXPECT_EQ(game.row(9), "");
    EXPECT_EQ(game.world.phoneBoothOpen, flagClear);
}

}  // namespace
}  // namespace adventure
