// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Where the built game leaves the terminal's cursor when it ends or is suspended: where the
// console's own cursor stood, also after operations that changed no cell (an empty line, a
// locate), so the shell goes on below the game's last output.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "frame/Sweep.h"
#include "shell/ChapterTexts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

using Cursor = std::pair<int, int>;

constexpr std::string_view handBack = "\x1b[0m\x1b[?7h";

// The terminal's cursor just before the game handed the terminal back: after the last cell it
// wrote.
Cursor cursorBeforeHandBack(const PtySession& game) {
    const std::string& output = game.output();
    VtermScreen before(25, 80);
    before.feed(std::string_view(output).substr(0, output.rfind(handBack)));
    return before.cursor();
}

bool cardShown(const VtermScreen& s) {
    return s.cellsText(10, 53, length(shell::texts::chapterTitle)) == shell::texts::chapterTitle;
}

// Sounds off: the chapter card's key starts the office's wipe; waits until its blue curtain
// has covered a few columns (it takes far longer to cover them all).
bool inTheBlueCurtain(PtySession& game) {
    if (!game.waitUntil(cardShown)) return false;
    game.send("x");
    return game.waitUntil([](const VtermScreen& s) {
        return s.cell(frame::sweptRows, 3).ch == U'█' &&
               s.cell(frame::sweptRows, 3).foreground == colour::blue;
    });
}

// Every cell of the wipe is painted by a one-block printLine, so the console's cursor is at the
// start of the row below the last block written.
Cursor belowTheLastBlock(const PtySession& game) {
    const Cursor written = cursorBeforeHandBack(game);
    return {written.first + 1, 1};
}

struct EndingCase {
    const char* name;
    std::optional<std::string_view> pipedKeys;  // keys from a file instead of the terminal
    std::string_view typedKeys;                 // typed at the intro
    bool (*reach)(PtySession& game);            // then waits for this moment
    int signal;                                 // and sends this (0: none)
    // Where the console's cursor is at the end.
    std::optional<Cursor> cursor;
    Cursor (*cursorOf)(const PtySession& game);
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

const EndingCase endingCases[] = {
    // The first pass of the credits shows the title, then moves the cursor down with empty
    // lines only before it asks for its first key.
    {"PipedInputRunsOutInTheEmptyCreditsPass", "y", "", nullptr, 0, Cursor{12, 1}, nullptr},
    {"PipedInputRunsOutAtTheMenu", "xn4", "", nullptr, 0, Cursor{11, 1}, nullptr},
    {"Farewell", std::nullopt, "n5", nullptr, 0, Cursor{2, 1}, nullptr},
    {"SigtermDuringAWipe", std::nullopt, "n1", inTheBlueCurtain, SIGTERM, std::nullopt,
     belowTheLastBlock},
    {"SuspendedDuringAWipe", std::nullopt, "n1", inTheBlueCurtain, SIGTSTP, std::nullopt,
     belowTheLastBlock},
};

class Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Ending, LeavesTheCursorWhereTheConsoleHasIt) {
    const EndingCase& c = GetParam();
    const TempFile audioSetup(audio::nullDevice);
    const TempFile keys(c.pipedKeys.value_or(""));
    SpawnOptions options;
    options.environment.push_back("ALSA_CONFIG_PATH=" + audioSetup.path());
    if (c.pipedKeys) options.inputFile = keys.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.initialSettings();
    if (!c.pipedKeys) {
        expectIntro(game);
        game.send(c.typedKeys);
    }
    if (c.reach != nullptr) {
        ASSERT_TRUE(c.reach(game)) << game.screen().dump();
    }
    if (c.signal != 0) game.signal(c.signal);

    if (c.signal == SIGTSTP) {
        ASSERT_TRUE(game.waitForStop()) << game.screen().dump();
    } else {
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << game.screen().dump();
        if (c.signal == 0) {
            EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
        } else {
            EXPECT_TRUE(ending->killedBy(c.signal)) << ending->describe();
        }
    }
    EXPECT_TRUE(endsHandedBack(game.output()));
    EXPECT_TRUE(game.screen().cursorVisible());
    const Cursor expected = c.cursor ? *c.cursor : c.cursorOf(game);
    EXPECT_EQ(game.screen().cursor(), expected) << game.screen().dump();
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

INSTANTIATE_TEST_SUITE_P(E2e, Ending, ::testing::ValuesIn(endingCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
