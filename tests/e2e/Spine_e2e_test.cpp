// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The built game in an 80x25 pseudo-terminal: intro, title menu, sound toggle and farewell as
// the player sees them, and the terminal handed back on every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>

#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

namespace texts = shell::texts;
using colour::black;
using colour::lightRed;

SpawnOptions sixteenColours() {
    SpawnOptions options;
    options.environment = {"TERM=xterm", "LANG=C.UTF-8"};
    return options;
}

class Spine : public ::testing::TestWithParam<bool> {};

// Intro, menu, the sound toggle both ways, farewell: every cell, the exit status, the cursor and
// the terminal settings.
TEST_P(Spine, IntroMenuToggleFarewell) {
    PtySession game(KORVALANTIS_BINARY, GetParam() ? SpawnOptions{} : sixteenColours());
    const termios& before = game.initialSettings();
    expectIntro(game);
    EXPECT_TRUE(inGameMode(game.settings())) << describeSettings(game.settings());
    EXPECT_FALSE(game.screen().cursorVisible());

    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), "", texts::soundOff);

    game.send("4");
    ASSERT_TRUE(menuShows(game, "", texts::soundOn)) << game.screen().dump();
    expectMenu(game.screen(), "", texts::soundOn);
    game.send("4");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), "", texts::soundOff);

    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings()) << "\n"
                                                       << describeSettings(before);
}

INSTANTIATE_TEST_SUITE_P(E2e, Spine, ::testing::Values(true, false), [](const auto& param) {
    return std::string(param.param ? "TrueColour" : "SixteenColours");
});

TEST(E2e, KeysFromAFile) {
    TempFile keys("n445");
    SpawnOptions options;
    options.inputFile = keys.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios& before = game.initialSettings();
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettings(game.settings(), before));
}

// The end of the file ends the game where it stands, with the screen as drawn.
TEST(E2e, InputThatRunsOutEndsTheGame) {
    TempFile keys("xn4");
    SpawnOptions options;
    options.inputFile = keys.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios& before = game.initialSettings();
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectMenu(game.screen(), "", texts::soundOn);
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_EQ(game.screen().cursor(), (std::pair{11, 1}));
    EXPECT_TRUE(sameSettings(game.settings(), before));
}

// Typed ahead in one burst: control keys are keys (none stops or suspends the game), sequences
// are single keys, and the menu keys after them come through in order.
TEST(E2e, TypedAheadKeysComeInOrderAndControlKeysAreKeys) {
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send(
        "\x03\x1a\x13\x11\x1c"  // Ctrl+C, Ctrl+Z, Ctrl+S, Ctrl+Q, Ctrl+backslash
        "\x1b[A\x1b[15~\x1b[1;5D\x1b\x1b[B\x1b[?9z"  // arrows, F5, Alt+Down, an unknown sequence
        "n4");
    ASSERT_TRUE(menuShows(game, "", texts::soundOn)) << game.screen().dump();
    expectMenu(game.screen(), "", texts::soundOn);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// Sent from outside: the terminal is handed back, then the signal ends the game as it would any
// program.
TEST_P(EndingSignal, RestoresTheTerminalThenEndsByTheSignal) {
    const int signal = GetParam();
    PtySession game(KORVALANTIS_BINARY);
    const termios& before = game.initialSettings();
    expectIntro(game);
    game.signal(signal);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_TRUE(ending->killedBy(signal)) << ending->describe();
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_EQ(game.screen().cursor(), (std::pair{11, 1}));
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings());
    EXPECT_TRUE(showsText(game.screen(), 10, 1, texts::introQuestion, lightRed, black));
}

INSTANTIATE_TEST_SUITE_P(E2e, EndingSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

TEST(E2e, CrashRestoresTheTerminal) {
    PtySession game(KORVALANTIS_BINARY);
    const termios& before = game.initialSettings();
    expectIntro(game);
    game.signal(SIGSEGV);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    // A sanitizer's own handler may report the crash after the restore and exit instead.
    EXPECT_TRUE(ending->killedBy(SIGSEGV) || ending->exitCode() > 0) << ending->describe();
    EXPECT_TRUE(game.screen().cursorVisible());
    // Shown below the question's line, where a normal end would leave it (a sanitizer's report
    // may follow and move it on).
    EXPECT_NE(game.output().find("\x1b[11;1H\x1b[?25h"), std::string::npos);
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings());
}

TEST(E2e, SuspendHandsTheTerminalBackAndContinueRepaints) {
    PtySession game(KORVALANTIS_BINARY);
    const termios& before = game.initialSettings();
    expectIntro(game);
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();

    game.signal(SIGTSTP);
    ASSERT_TRUE(game.waitForStop());
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings());

    // Whatever the shell did meanwhile, the game's screen comes back whole.
    game.screen().feed("\x1b[2J\x1b[H[1]+  Stopped\r\n$ fg\r\n");
    game.signal(SIGCONT);
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), "", texts::soundOff);
    EXPECT_FALSE(game.screen().cursorVisible());
    EXPECT_TRUE(inGameMode(game.settings()));

    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettings(game.settings(), before));
}

TEST(E2e, SmallTerminalGetsANoticeAndTheGameGoesOn) {
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();

    game.resize(20, 60);
    ASSERT_TRUE(game.waitUntil([](const VtermScreen& s) {
        return s.rowText(1).rfind("Ikkuna", 0) == 0 && s.rowText(10).empty();
    })) << game.screen().dump();
    // Played blind, the toggle still happens.
    game.send("4");

    game.resize(25, 80);
    game.screen().reset();
    ASSERT_TRUE(menuShows(game, "", texts::soundOn)) << game.screen().dump();
    expectMenu(game.screen(), "", texts::soundOn);

    // A larger terminal shows the grid at its top left, and the farewell's clear blanks the rest.
    game.resize(30, 100);
    game.screen().reset();
    ASSERT_TRUE(menuShows(game, "", texts::soundOn)) << game.screen().dump();
    game.screen().feed("\x1b[1;90Hshell\x1b[28;3Hshell");
    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_EQ(game.screen().rowText(28), "");
    EXPECT_EQ(game.screen().cellsText(1, 81, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace e2e
