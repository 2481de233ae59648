// Faults around the built game in an 80x25 pseudo-terminal: suspended and continued, resized
// too small and back, a burst of random bytes, its standard output gone, a sound library that
// cannot open its device.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "adventure/OfficeScene.h"
#include "adventure/TravelHub.h"
#include "console/TerminalTexts.h"
#include "shell/ChapterTexts.h"
#include "shell/CreditsTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

using namespace colour;
namespace adv = adventure;
namespace texts = shell::texts;

// ---- Standard output gone ----

struct OutputFault {
    const char* name;
    StandardOutput output;
    // The reader of a pipe leaves once the game has drawn its first screen there.
    bool readerLeavesDuringPlay;
    int killedBy;  // 0: ends with exit status 1 instead
};

constexpr OutputFault outputFaults[] = {
    {"Closed", StandardOutput::closed, false, 0},
    {"PipeWithoutReader", StandardOutput::brokenPipe, false, SIGPIPE},
    {"ReaderLeavesDuringPlay", StandardOutput::pipe, true, SIGPIPE},
};

void PrintTo(const OutputFault& fault, std::ostream* out) {
    *out << fault.name;
}

class StandardOutputGone : public ::testing::TestWithParam<OutputFault> {};

// Nobody can see the game any more: it ends by itself, with the keyboard's terminal handed back,
// as a program whose output has gone (killed by SIGPIPE for a pipe, status 1 with a line on
// standard error for a closed output).
TEST_P(StandardOutputGone, TheGameEndsAndHandsTheKeyboardBack) {
    const OutputFault& fault = GetParam();
    SpawnOptions options;
    options.output = fault.output;
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.settings();
    if (fault.readerLeavesDuringPlay) {
        ASSERT_TRUE(game.waitForPipedOutput());
        game.closeOutputReader();
    }
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    if (fault.killedBy != 0) {
        EXPECT_TRUE(ending->killedBy(fault.killedBy)) << ending->describe();
        EXPECT_EQ(game.output(), "");
    } else {
        EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
        EXPECT_EQ(game.screen().rowText(1), console::terminalTexts::outputClosed);
    }
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

INSTANTIATE_TEST_SUITE_P(E2e, StandardOutputGone, ::testing::ValuesIn(outputFaults),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
