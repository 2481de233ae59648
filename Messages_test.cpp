// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Every message the program can say on standard error, from the texts headers that hold them,
// in the one form: who speaks, what the game could not do in a player's words, then why. The
// end-to-end tests make each of them happen; this table keeps their words in shape when a text
// changes (or is translated).
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "ProgramTexts.h"
#include "posix/Message.h"
#include "posix/PosixTexts.h"
#include "terminal/TerminalTexts.h"
#include "window/WindowTexts.h"

namespace {

struct Said {
    std::string_view what;
    std::string_view why;  // the system's reason where the game gives its own words
};

// What the program says; a system's own reason (strerror, SDL, the loader) stands for itself.
constexpr std::string_view systemReason = "Too many open files";
const std::string window = std::string(window::texts::notOpened) + "DISPLAY=:1";
const std::string lost = std::string(window::texts::displayLost) + "DISPLAY=:1";
const std::string thread = std::string(posix::texts::threadNotStarted) + "the keyboard";
const std::string noModule = "korvalantis-window.so" + std::string(window::texts::moduleMissing);
const std::string otherVersion = "/usr/lib/korvalantis/korvalantis-window.so" +
                                 std::string(window::texts::moduleVersion) + "0.9" +
                                 std::string(window::texts::notProgramsVersion) + "1.0";

const std::array messages = {
    Said{program::texts::noScreen, program::texts::noScreenWhy},
    Said{program::texts::stopped, program::texts::outOfMemory},
    Said{program::texts::stopped, program::texts::unknownError},
    Said{posix::texts::signalsNotHeld, systemReason},
    Said{posix::texts::signalsNotWatched, systemReason},
    Said{posix::texts::threadsNotLinked, systemReason},
    Said{thread, systemReason},
    Said{terminal::texts::noScreen, terminal::texts::outputClosed},
    Said{terminal::texts::gameModeRefused, systemReason},
    Said{terminal::texts::outputLost, systemReason},
    Said{terminal::texts::keysNotRead, systemReason},
    Said{window, window::texts::nobodyAnswers},
    Said{window, window::texts::noRuntimeFolder},
    Said{window, noModule},
    Said{window, otherVersion},
    Said{lost, window::texts::connectionBroken},
};

// Names a player does not know: system calls, and SDL's words for a display that did not answer.
constexpr std::array notAPlayersWords = {"pipe2",    "signalfd", "sigaction", "tcsetattr",
                                         "pthread_", "poll",     "korv-",     "not available"};

TEST(Messages, EachIsOneLineOfWhoSpeaksWhatFailedAndWhy) {
    for (const Said& said : messages) {
        const std::string line = posix::messageLine(said.what, said.why);
        SCOPED_TRACE(line);
        EXPECT_TRUE(line.starts_with("korvalantis: "));
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_FALSE(said.what.empty());
        EXPECT_FALSE(said.why.empty());
        // As Unix programs' messages: lower case after the name, no full stop at the end.
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(said.what.front())) != 0);
        EXPECT_NE(said.why.back(), '.');
        for (const std::string_view word : notAPlayersWords) {
            EXPECT_EQ(line.find(word), std::string::npos) << word;
        }
    }
}

}  // namespace
