// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "ConsoleChoice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace console {
namespace {

// Tests the choice in two halves. A table of stream kinds goes through chooseRealisation alone,
// while real descriptors (a pipe, a temporary file, /dev/null, a pseudo-terminal) go through the
// two classifiers. TERM and the desktop are passed as arguments, so the results do not depend on
// the terminal or display the tests run under.
struct ChoiceCase {
    const char* name;
    OutputKind output;
    InputKind input;
    Desktop desktop;
    Realisation expected;
};

TEST(ConsoleChoice, FollowsTheStandardStreamsAndTheDesktop) {
    // Pairs of rows that differ in one field pin the order of the tests in chooseRealisation. File
    // output with terminal keys gives a window when a display is named and noScreen when none is;
    // pipe output on a desktop gives the transcript with terminal keys but a window with other
    // input.
    const ChoiceCase cases[] = {
        {"in a terminal", OutputKind::terminal, InputKind::terminal, Desktop::named,
         Realisation::terminal},
        {"terminal output, keys from a file", OutputKind::terminal, InputKind::pipeOrFile,
         Desktop::named, Realisation::terminal},
        {"TERM=dumb", OutputKind::plainTerminal, InputKind::terminal, Desktop::named,
         Realisation::transcript},
        {"TERM=dumb, keys from a file", OutputKind::plainTerminal, InputKind::pipeOrFile,
         Desktop::named, Realisation::transcript},
        {"piped to a reader from a terminal, on a desktop", OutputKind::pipe, InputKind::terminal,
         Desktop::named, Realisation::transcript},
        {"keys from a file, output to a file", OutputKind::file, InputKind::pipeOrFile,
         Desktop::named, Realisation::transcript},
        {"keys from a pipe, output to a pipe", OutputKind::pipe, InputKind::pipeOrFile,
         Desktop::named, Realisation::transcript},
        {"keys from a file, output to /dev/null", OutputKind::other, InputKind::pipeOrFile,
         Desktop::named, Realisation::transcript},
        {"desktop launcher", OutputKind::other, InputKind::other, Desktop::named,
         Realisation::window},
        {"desktop launcher logging to the journal", OutputKind::pipe, InputKind::other,
         Desktop::named, Realisation::window},
        {"launcher without a display", OutputKind::other, InputKind::other, Desktop::none,
         Realisation::transcript},
        {"output to a file from a terminal, with a desktop", OutputKind::file, InputKind::terminal,
         Desktop::named, Realisation::window},
        {"output to a file from a terminal, no desktop", OutputKind::file, InputKind::terminal,
         Desktop::none, Realisation::noScreen},
        {"output closed, keys from a terminal, no desktop", OutputKind::other, InputKind::terminal,
         Desktop::none, Realisation::noScreen},
    };
    for (const ChoiceCase& c : cases) {
        // The name identifies the failing row, and EXPECT lets the remaining rows still run.
        EXPECT_EQ(chooseRealisation(c.output, c.input, c.desktop), c.expected) << c.name;
    }
}

TEST(ConsoleChoice, TellsPipesAndFilesFromOtherStreams) {
    int fds[2];
    // Stops the test on failure, since fds would then hold no usable descriptors.
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(inputKindOf(fds[0]), InputKind::pipeOrFile);
    EXPECT_EQ(outputKindOf(fds[1], "xterm"), OutputKind::pipe);
    // TERM names a terminal; a pipe is a pipe whatever it says.
    EXPECT_EQ(outputKindOf(fds[1], "dumb"), OutputKind::pipe);
    ::close(fds[0]);
    ::close(fds[1]);
    // A regular file without a name to clean up: it is deleted when closed.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(inputKindOf(::fileno(file)), InputKind::pipeOrFile);
    EXPECT_EQ(outputKindOf(::fileno(file), std::nullopt), OutputKind::file);
    std::fclose(file);
    // A character device: fstat succeeds, but none of the accepted modes match, so both
    // classifiers fall through to their last return.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    EXPECT_EQ(inputKindOf(null), InputKind::other);
    EXPECT_EQ(outputKindOf(null, std::nullopt), OutputKind::other);
    ::close(null);
    // No descriptor is -1, so isatty and fstat both fail and the early return gives the result.
    EXPECT_EQ(outputKindOf(-1, std::nullopt), OutputKind::other);
}

TEST(ConsoleChoice, TellsAPlainTerminalByItsTerm) {
    // A pseudo-terminal makes isatty true even where the tests run without a terminal. O_NOCTTY
    // keeps it from becoming the process's controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // The slave side can be opened only after access is granted and the lock released, in this
    // order.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    EXPECT_EQ(outputKindOf(slave, "dumb"), OutputKind::plainTerminal);
    EXPECT_EQ(outputKindOf(slave, "xterm-256color"), OutputKind::terminal);
    EXPECT_EQ(outputKindOf(slave, std::nullopt), OutputKind::terminal);
    ::close(slave);
    ::close(master);
}

}  // namespace
}  // namespace console
