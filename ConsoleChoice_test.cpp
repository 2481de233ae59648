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
    Desktop desktop;
    Realisation expected;
};

TEST(ConsoleChoice, FollowsTheStandardStreamsAndTheDesktop) {
    const ChoiceCase cases[] = {
        {"in a terminal", OutputKind::terminal, InputKind::terminal, Desktop::named,
         Realisation::terminal},
        {"terminal output, keys from a file", OutputKind::terminal, InputKind::pipeOrFile,
         Desktop::named, Realisation::terminal},
        {"desktop launcher", OutputKind::other, InputKind::other, Desktop::named,
         Realisation::window},
        {"launcher without a display", OutputKind::other, InputKind::other, Desktop::none,
         Realisation::terminal},
        {"output to a file from a terminal, with a desktop", OutputKind::other, InputKind::terminal,
         Desktop::named, Realisation::window},
        {"output to a file from a terminal, no desktop", OutputKind::other, InputKind::terminal,
         Desktop::none, Realisation::noScreen},
        {"keys from a pipe, output to a pipe, with a desktop", OutputKind::other,
         InputKind::pipeOrFile, Desktop::named, Realisation::terminal},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(chooseRealisation(c.output, c.input, c.desktop), c.expected) << c.name;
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
