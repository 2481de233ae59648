#include "ConsoleChoice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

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
        {"desktop launcher", OutputKind::other, InputKind::other, true, Realisation::window, true},
        {"launcher without a display", OutputKind::other, InputKind::other, false,
         Realisation::terminal, true},
        {"output to a file from a terminal, with a desktop", OutputKind::other, InputKind::terminal,
         true, Realisation::window, true},
        {"output to a file from a terminal, no desktop", OutputKind::other, InputKind::terminal,
         false, Realisation::noScreen, true},
        {"keys from a pipe, output to a pipe", OutputKind::other, InputKind::pipeOrFile, true,
         Realisation::terminal, false},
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

TEST(ConsoleChoice, TellsPipesAndFilesFromOtherInput) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(inputKindOf(fds[0]), InputKind::pipeOrFile);
    EXPECT_EQ(outputKindOf(fds[1]), OutputKind::other);
    ::close(fds[0]);
    ::close(fds[1]);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(inputKindOf(::fileno(file)), InputKind::pipeOrFile);
    std::fclose(file);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(inputKindOf(null), InputKind::other);
    ::close(null);
}

}  // namespace
}  // namespace console
