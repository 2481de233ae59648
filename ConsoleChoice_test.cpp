#include "ConsoleChoice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace console {
namespace {

struct ChoiceCase {
    const char* name;
    OutputKind output;
    InputKind input;
    bool windowOpens;
    Realisation expected;
    bool windowTried;
};

TEST(ConsoleChoice, FollowsTheStandardStreams) {
    const ChoiceCase cases[] = {
        {"in a terminal", OutputKind::terminal, InputKind::terminal, true, Realisation::terminal,
         false},
        {"terminal output, keys from a file", OutputKind::terminal, InputKind::pipeOrFile, true,
         Realisation::terminal, false},
        {"TERM=dumb", OutputKind::plainTerminal, InputKind::terminal, true, Realisation::transcript,
         false},
        {"TERM=dumb, keys from a file", OutputKind::plainTerminal, InputKind::pipeOrFile, true,
         Realisation::transcript, false},
        {"piped to a reader from a terminal, on a desktop", OutputKind::pipe, InputKind::terminal,
         true, Realisation::transcript, false},
        {"keys from a file, output to a file", OutputKind::file, InputKind::pipeOrFile, true,
         Realisation::transcript, false},
        {"keys from a pipe, output to a pipe", OutputKind::pipe, InputKind::pipeOrFile, true,
         Realisation::transcript, false},
        {"keys from a file, output to /dev/null", OutputKind::other, InputKind::pipeOrFile, true,
         Realisation::transcript, false},
        {"desktop launcher", OutputKind::other, InputKind::other, true, Realisation::window, true},
        {"desktop launcher logging to the journal", OutputKind::pipe, InputKind::other, true,
         Realisation::window, true},
        {"launcher without a display", OutputKind::other, InputKind::other, false,
         Realisation::transcript, true},
        {"output to a file from a terminal, with a desktop", OutputKind::file, InputKind::terminal,
         true, Realisation::window, true},
        {"output to a file from a terminal, no desktop", OutputKind::file, InputKind::terminal,
         false, Realisation::noScreen, true},
        {"output closed, keys from a terminal, no desktop", OutputKind::other, InputKind::terminal,
         false, Realisation::noScreen, true},
    };
    for (const ChoiceCase& c : cases) {
        bool tried = false;
        const Realisation chosen = chooseRealisation(c.output, c.input, [&] {
            tried = true;
            return c.windowOpens;
        });
        EXPECT_EQ(chosen, c.expected) << c.name;
        EXPECT_EQ(tried, c.windowTried) << c.name;
    }
}

TEST(ConsoleChoice, TellsPipesAndFilesFromOtherStreams) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(inputKindOf(fds[0]), InputKind::pipeOrFile);
    EXPECT_EQ(outputKindOf(fds[1], "xterm"), OutputKind::pipe);
    // TERM names a terminal; a pipe is a pipe whatever it says.
    EXPECT_EQ(outputKindOf(fds[1], "dumb"), OutputKind::pipe);
    ::close(fds[0]);
    ::close(fds[1]);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(inputKindOf(::fileno(file)), InputKind::pipeOrFile);
    EXPECT_EQ(outputKindOf(::fileno(file), std::nullopt), OutputKind::file);
    std::fclose(file);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    EXPECT_EQ(inputKindOf(null), InputKind::other);
    EXPECT_EQ(outputKindOf(null, std::nullopt), OutputKind::other);
    ::close(null);
    EXPECT_EQ(outputKindOf(-1, std::nullopt), OutputKind::other);
}

TEST(ConsoleChoice, TellsAPlainTerminalByItsTerm) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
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
