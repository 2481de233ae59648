// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The built game in terminals of the sizes most players open: 80x24 plays, showing rows 1 to 24
// exactly (row 25 never holds text), and one row fewer gets the notice instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "adventure/TravelHub.h"
#include "console/ConsoleTexts.h"
#include "shell/ChapterTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

namespace texts = shell::texts;

SpawnOptions sized(int rows, int columns) {
    SpawnOptions options;
    options.rows = rows;
    options.columns = columns;
    return options;
}

bool noticeAlone(const VtermScreen& s) {
    if (s.rowText(1) != console::texts::tooSmall) return false;
    for (int r = 2; r <= s.rows(); ++r) {
        if (!s.rowText(r).empty()) return false;
    }
    return true;
}

// The intro, the chapter card, a scene and the farewell, every cell of rows 1 to 24.
TEST(TerminalSize, At80x24TheGameShowsEveryRowButTheLast) {
    PtySession game(KORVALANTIS_BINARY, sized(24, 80));
    expectIntro(game);
    if (HasFatalFailure()) return;
    game.send("n1");
    const Picture card = chapterCard();
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return card.matches(s); }))
        << card.shownOn(game.screen()).message();
    game.send("x");
    const Picture office = scene(officeFirstVisit);
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return office.matches(s); }))
        << office.shownOn(game.screen()).message();
    // The hub, then back to the menu and out.
    game.send("3");
    const ShownLine hubLines[] = {
        {5, 1, adventure::travelHub::heading, colour::lightBlue},
        {6, 2, adventure::travelHub::homeOption, colour::lightRed},
        {7, 2, adventure::travelHub::policeOption, colour::lightRed},
        {8, 2, adventure::travelHub::friendOption, colour::lightRed},
    };
    const Picture hub = scene(hubLines);
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return hub.matches(s); }))
        << hub.shownOn(game.screen()).message();
    game.send("\x1b");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_EQ(game.output().find(console::texts::tooSmall), std::string::npos);
}

// 80x23 shows the notice alone; the game answers keys meanwhile, and at 80x24 it is there.
TEST(TerminalSize, At80x23TheNoticeShows) {
    PtySession game(KORVALANTIS_BINARY, sized(23, 80));
    ASSERT_TRUE(game.waitUntil(noticeAlone)) << game.screen().dump();
    game.send("n");
    game.waitUntil([](const VtermScreen&) { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(noticeAlone(game.screen())) << game.screen().dump();
    game.resize(24, 80);
    EXPECT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
}

// The notice speaks the player's language too.
TEST(TerminalSize, TheNoticeInEnglish) {
    SpawnOptions options = sized(23, 80);
    options.environment = {"TERM=xterm-256color", "LANG=en_GB.UTF-8"};
    PtySession game(KORVALANTIS_BINARY, options);
    ASSERT_TRUE(game.waitUntil([](const VtermScreen& s) {
        return s.rowText(1) == "The window is too small (at least 80×24)";
    })) << game.screen().dump();
}

}  // namespace
}  // namespace e2e
