// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The credits roll on the built game in an 80x25 pseudo-terminal: entered from the intro and
// from the title menu, left by a key, and remembered by the menu.
#include <gtest/gtest.h>

#include <string>

#include "shell/CreditsTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

namespace texts = shell::texts;
using namespace colour;

constexpr int titleRow = 4;
constexpr int titleColumn = 10;

// The roll's first pass: its title alone on a black screen.
void expectTitleAlone(PtySession& game) {
    ASSERT_TRUE(game.waitForText(titleRow, titleColumn, texts::creditsTitle))
        << game.screen().dump();
    const VtermScreen& screen = game.screen();
    EXPECT_TRUE(showsText(screen, titleRow, 1, std::string(titleColumn - 1, ' '), black, black));
    EXPECT_TRUE(showsText(screen, titleRow, titleColumn, texts::creditsTitle, lightBlue, black));
    EXPECT_TRUE(blankFrom(screen, titleRow, titleColumn + length(texts::creditsTitle), black));
    for (int r = 1; r <= 25; ++r) {
        if (r != titleRow) {
            EXPECT_TRUE(blankFrom(screen, r, 1, black));
        }
    }
}

TEST(Credits, TheIntroShowsTheRollAndTheMenuRemembersIt) {
    PtySession game(KORVALANTIS_BINARY);
    const termios before = game.initialSettings();
    expectIntro(game);

    game.send("y");
    expectTitleAlone(game);
    game.send("x");
    ASSERT_TRUE(menuShows(game, texts::creditsAgain, texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), texts::creditsAgain, texts::soundOff);

    // Again from the menu; "1" only leaves the roll, it does not start a game.
    game.send("3");
    expectTitleAlone(game);
    game.send("1");
    ASSERT_TRUE(menuShows(game, texts::creditsAgain, texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), texts::creditsAgain, texts::soundOff);

    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

}  // namespace
}  // namespace e2e
