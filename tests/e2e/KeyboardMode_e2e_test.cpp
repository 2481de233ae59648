// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The progressive keyboard mode on the built game, with the test playing a terminal that has it:
// asked for at start without holding up the first screen, pushed only once the terminal
// answers, popped on every way out and pushed again on continue.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "adventure/OfficeScene.h"
#include "shell/ChapterTexts.h"
#include "shell/StoryTexts.h"
#include "shell/Texts.h"
#include "terminal/KeyboardMode.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

namespace mode = terminal::keyboardMode;

// What a terminal with the mode answers to the query, and what one without it answers.
constexpr std::string_view modeAndAttributes = "\x1b[?0u\x1b[?62;22c";
constexpr std::string_view attributesOnly = "\x1b[?62;22c";
constexpr std::string_view handBack = "\x1b[0m\x1b[?7h";

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

bool waitForOutput(PtySession& game, std::string_view bytes, std::size_t times = 1) {
    return game.waitUntil([&](const VtermScreen&) { return count(game.output(), bytes) >= times; });
}

// Starts the game and answers its query once the intro is up.
void startAnswering(PtySession& game, std::string_view answer) {
    expectIntro(game);
    ASSERT_TRUE(waitForOutput(game, mode::query)) << "no query";
    game.send(answer);
}

// Every push was popped, each pop before the hand-back that followed it.
::testing::AssertionResult poppedBeforeHandBack(std::string_view output, std::size_t pushes) {
    if (count(output, mode::push) != pushes || count(output, mode::pop) != pushes) {
        return ::testing::AssertionFailure() << count(output, mode::push) << " pushes and "
                                             << count(output, mode::pop) << " pops";
    }
    const std::size_t pop = output.rfind(mode::pop);
    if (output.rfind(mode::push) > pop || output.find(handBack, pop) == std::string_view::npos) {
        return ::testing::AssertionFailure() << "the last pop is out of place";
    }
    return ::testing::AssertionSuccess();
}

struct WayOut {
    const char* name;
    std::string_view keys;  // typed at the intro once the mode is pushed
    int signal;             // then sent at the menu (0: none)
};

void PrintTo(const WayOut& w, std::ostream* out) {
    *out << w.name;
}

const WayOut waysOut[] = {
    {"Farewell", "n5", 0},
    {"Sigterm", "n", SIGTERM},
    {"Sighup", "n", SIGHUP},
    {"Crash", "n", SIGSEGV},
};

class KeyboardModeWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(KeyboardModeWayOut, PopsTheModeItPushed) {
    const WayOut& w = GetParam();
    PtySession game(KORVALANTIS_BINARY);
    const termios before = game.initialSettings();
    startAnswering(game, modeAndAttributes);
    ASSERT_TRUE(waitForOutput(game, mode::push)) << "not pushed";
    game.send(w.keys);
    if (w.signal != 0) {
        ASSERT_TRUE(menuShows(game, "", shell::texts::soundOff)) << game.screen().dump();
        game.signal(w.signal);
    }
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_TRUE(poppedBeforeHandBack(game.output(), 1));
    // A sanitizer's own handler may report a crash after the restore.
    if (w.signal != SIGSEGV) {
        EXPECT_TRUE(endsHandedBack(game.output()));
    }
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

INSTANTIATE_TEST_SUITE_P(E2e, KeyboardModeWayOut, ::testing::ValuesIn(waysOut),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(E2e, KeyboardModeIsPoppedOnSuspendAndPushedAgainOnContinue) {
    PtySession game(KORVALANTIS_BINARY);
    startAnswering(game, modeAndAttributes);
    ASSERT_TRUE(waitForOutput(game, mode::push));
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", shell::texts::soundOff)) << game.screen().dump();

    game.signal(SIGTSTP);
    ASSERT_TRUE(game.waitForStop());
    EXPECT_TRUE(poppedBeforeHandBack(game.output(), 1));

    game.signal(SIGCONT);
    ASSERT_TRUE(waitForOutput(game, mode::push, 2));
    ASSERT_TRUE(menuShows(game, "", shell::texts::soundOff)) << game.screen().dump();
    game.send("5");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_TRUE(poppedBeforeHandBack(game.output(), 2));
}

// A terminal without the mode answers the device attributes only: nothing is pushed, and an
// answer to the query that comes after them is not taken for one.
TEST(E2e, KeyboardModeIsNotPushedWithoutAnAnswer) {
    PtySession game(KORVALANTIS_BINARY);
    startAnswering(game, attributesOnly);
    game.send(modeAndAttributes);
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", shell::texts::soundOff)) << game.screen().dump();
    game.send("5");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(count(game.output(), mode::push), 0U);
    EXPECT_EQ(count(game.output(), mode::pop), 0U);
}

// In the mode Esc comes as a sequence of its own: a key typed right after it is a key of its
// own too, where a legacy terminal's lone ESC and a quick key would make one Alt key.
TEST(E2e, EscAsItsOwnSequenceLeavesTheSceneAndTheNextKeyCounts) {
    PtySession game(KORVALANTIS_BINARY);
    startAnswering(game, modeAndAttributes);
    game.send("n1");
    ASSERT_TRUE(game.waitUntil([](const VtermScreen& s) {
        return s.cellsText(10, 53, length(shell::texts::chapterTitle)) ==
               shell::texts::chapterTitle;
    })) << game.screen().dump();
    game.send("x");
    ASSERT_TRUE(game.waitForText(10, 1, adventure::office::leaveOption)) << game.screen().dump();
    game.send("\x1b[27u2");
    ASSERT_TRUE(game.waitUntil([](const VtermScreen& s) {
        return s.rowText(5).find(shell::texts::storyHeading) != std::string::npos;
    })) << game.screen().dump();
}

}  // namespace
}  // namespace e2e
