// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Faults around the built game in an 80x25 pseudo-terminal: suspended and continued, resized
// too small and back, a burst of random bytes, its standard output gone, a sound library that
// cannot open its device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "ProgramTexts.h"
#include "adventure/HomeScene.h"
#include "adventure/OfficeScene.h"
#include "adventure/TravelHub.h"
#include "console/ConsoleTexts.h"
#include "posix/Message.h"
#include "shell/ChapterTexts.h"
#include "shell/CreditsTexts.h"
#include "shell/Texts.h"
#include "terminal/TerminalTexts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

using namespace colour;
namespace adv = adventure;
namespace texts = shell::texts;
using State = std::function<bool(const VtermScreen&)>;

// The one line that says there is nowhere to show the game, as the terminal shows it.
std::string noScreenLine() {
    return onTheTerminal(posix::messageLine(program::texts::noScreen, program::texts::noScreenWhy));
}

const State never = [](const VtermScreen&) { return false; };

bool cardShown(const VtermScreen& s) {
    return s.cellsText(10, 53, length(texts::chapterTitle)) == texts::chapterTitle;
}

// A scene's opening under way: the wipe's blocks are there, the header bar is not yet.
bool inAWipe(const VtermScreen& s) {
    return s.cell(12, 1).ch == U'█' && s.cell(1, 7).ch != U'K';
}

// Sounds off, from the intro to the office's first visit.
void playToTheOffice(PtySession& game) {
    expectIntro(game);
    game.send("n1");
    ASSERT_TRUE(game.waitUntil(cardShown)) << game.screen().dump();
    game.send("x");
    const Picture office = scene(officeFirstVisit);
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return office.matches(s); }))
        << office.shownOn(game.screen()).message();
}

// ---- Suspended and continued ----

// Stopped at a menu and in the middle of a wipe: while stopped the terminal has the user's
// settings and cursor; once continued, a terminal that has forgotten everything gets the whole
// screen back.
TEST(Faults, SuspendedAtAMenuAndInAWipeTheScreenComesBackWhole) {
    PtySession game(KORVALANTIS_BINARY);
    const termios before = game.initialSettings();
    playToTheOffice(game);
    if (HasFatalFailure()) return;
    const ScreenCapture office(game.screen());

    const auto suspend = [&] {
        game.signal(SIGTSTP);
        ASSERT_TRUE(game.waitForStop()) << game.screen().dump();
        EXPECT_TRUE(sameSettingsAs(before, game.settings()));
        EXPECT_TRUE(game.screen().cursorVisible());
        EXPECT_TRUE(endsHandedBack(game.output()));
        game.screen().reset();
        game.signal(SIGCONT);
    };

    suspend();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return office.matches(s); }))
        << office.sameAs(game.screen()).message();
    EXPECT_FALSE(game.screen().cursorVisible());
    EXPECT_TRUE(inGameMode(game.settings()));

    // The search's response clears the screen, then wipes it.
    game.send("1");
    ASSERT_TRUE(game.waitUntil(inAWipe)) << game.screen().dump();
    suspend();
    if (HasFatalFailure()) return;
    const ShownLine searched[] = {
        {5, 1, adv::office::searchPassage[0], lightBlue},
        {6, 1, adv::office::searchPassage[1], lightBlue},
        {7, 1, adv::office::searchPassage[2], lightBlue},
    };
    // Rows 24 and 25 were cleared before the stop and are not wiped: only the repaint brings
    // them to this terminal.
    const Picture response = scene(searched);
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return response.matches(s); }))
        << response.shownOn(game.screen()).message();
    VtermScreen watchedThroughout(25, 80);
    watchedThroughout.feed(game.output());
    EXPECT_TRUE(ScreenCapture(watchedThroughout).sameAs(game.screen()));

    // The game goes on: the acknowledgement, then the office's later visit.
    game.send("x");
    EXPECT_TRUE(game.waitForText(6, 1, adv::office::laterVisitPassage[1])) << game.screen().dump();
}

// ---- Resized ----

// Too small a terminal shows the notice and nothing else, however the game draws meanwhile;
// back at 80x25 the screen is repainted exactly, and the keys typed in between have counted.
TEST(Faults, TooSmallATerminalGetsANoticeThenAnExactRepaint) {
    PtySession game(KORVALANTIS_BINARY);
    playToTheOffice(game);
    if (HasFatalFailure()) return;
    game.send("3");
    const ShownLine hubLines[] = {
        {5, 1, adv::travelHub::heading, lightBlue},
        {6, 2, adv::travelHub::homeOption, lightRed},
        {7, 2, adv::travelHub::policeOption, lightRed},
        {8, 2, adv::travelHub::friendOption, lightRed},
    };
    const Picture hubPicture = scene(hubLines);
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return hubPicture.matches(s); }))
        << hubPicture.shownOn(game.screen()).message();
    const ScreenCapture hub(game.screen());

    const auto noticeAlone = [](const VtermScreen& s) {
        if (s.rowText(1) != console::texts::tooSmall) return false;
        for (int r = 2; r <= s.rows(); ++r) {
            if (!s.rowText(r).empty()) return false;
        }
        return true;
    };

    // At a menu.
    game.resize(20, 60);
    ASSERT_TRUE(game.waitUntil(noticeAlone)) << game.screen().dump();
    game.resize(25, 80);
    game.screen().reset();
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return hub.matches(s); }))
        << hub.sameAs(game.screen()).message();

    // In a wipe, and played blind: home, then its comic.
    game.send("1");
    ASSERT_TRUE(game.waitUntil(inAWipe)) << game.screen().dump();
    game.resize(20, 60);
    ASSERT_TRUE(game.waitUntil(noticeAlone)) << game.screen().dump();
    game.send("2");
    // The blind drawing may take a while; none of it may show.
    game.waitUntil(never, 1s);
    EXPECT_TRUE(noticeAlone(game.screen())) << game.screen().dump();
    game.resize(25, 80);
    game.screen().reset();
    const ShownLine comicLines[] = {
        {5, 1, adv::home::comicPassage[0], lightBlue},
        {6, 1, adv::home::comicPassage[1], lightBlue},
    };
    const Picture comic = scene(comicLines);
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return comic.matches(s); }))
        << comic.shownOn(game.screen()).message();

    // And on: back home, then to the hub, which looks as it did.
    game.send("x4");
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return hub.matches(s); }))
        << hub.sameAs(game.screen()).message();
}

// ---- Random bytes ----

struct Burst {
    const char* name;
    std::string_view toScreen;  // typed at the intro to reach the screen
    std::string_view answers;   // the bytes that would act there, left out of the burst
    std::string_view key;       // then typed, and shown to act
};

constexpr Burst bursts[] = {
    {"AtTheIntro", "", "yn", "y"},
    {"AtTheTitleMenu", "n", "12345", "4"},
};

void PrintTo(const Burst& burst, std::ostream* out) {
    *out << burst.name;
}

class RandomBytes : public ::testing::TestWithParam<Burst> {};

// Ten thousand random bytes in one burst (control keys, broken and unknown sequences, bytes
// that are no UTF-8): nothing echoes, nothing is drawn, and the screen's own key still works.
TEST_P(RandomBytes, ChangeNothingAndTheScreenStillAnswers) {
    const Burst& burst = GetParam();
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send(burst.toScreen);
    if (!burst.toScreen.empty()) {
        ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    }
    const ScreenCapture shown(game.screen());

    std::mt19937 random(20240917);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string bytes;
    while (bytes.size() < 10'000) {
        const char byte = static_cast<char>(anyByte(random));
        if (burst.answers.find(byte) == std::string_view::npos) bytes.push_back(byte);
    }
    const std::size_t outputBefore = game.output().size();
    game.send(bytes);
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen&) { return game.unreadInput() == 0; }))
        << game.unreadInput() << " bytes still unread";
    // Whatever the game did with them would show by now.
    game.waitUntil(never, 500ms);
    EXPECT_EQ(game.output().size(), outputBefore);
    EXPECT_TRUE(shown.sameAs(game.screen()));
    EXPECT_TRUE(inGameMode(game.settings()));

    game.send(burst.key);
    if (burst.toScreen.empty()) {
        EXPECT_TRUE(game.waitForText(4, 10, texts::creditsTitle)) << game.screen().dump();
    } else {
        EXPECT_TRUE(menuShows(game, "", texts::soundOn)) << game.screen().dump();
    }
}

INSTANTIATE_TEST_SUITE_P(E2e, RandomBytes, ::testing::ValuesIn(bursts),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- No sound device ----

// Sounds on, with a sound library that cannot open its device and would say so: nothing of it
// reaches the screen, the tune keeps its time in silence and the game goes on by itself.
TEST(Faults, ASoundDeviceThatFailsShowsNothingAndTheTunePlaysSilent) {
    const TempFile audioSetup(audio::missingDevice);
    SpawnOptions options;
    options.environment.push_back("ALSA_CONFIG_PATH=" + audioSetup.path());
    PtySession game(KORVALANTIS_BINARY, options);
    expectIntro(game);
    game.send("n41");
    const Picture card = chapterCard();
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return card.matches(s); }))
        << card.shownOn(game.screen()).message();
    const Picture office = scene(officeFirstVisit);
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return office.matches(s); }))
        << office.shownOn(game.screen()).message();
    EXPECT_EQ(game.output().find("ALSA"), std::string::npos);
}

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

// Nobody can see the game any more: it ends by itself, with the terminal's settings handed
// back, as a program whose output has gone (killed by SIGPIPE for a pipe, status 1 with a line
// on standard error for a closed output).
TEST_P(StandardOutputGone, TheGameEndsAndHandsTheKeyboardBack) {
    const OutputFault& fault = GetParam();
    const OpenKeyPipe keys;
    SpawnOptions options;
    options.output = fault.output;
    options.inputFile = keys.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.initialSettings();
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
        EXPECT_EQ(game.output(), onTheTerminal(posix::messageLine(terminal::texts::noScreen,
                                                                  terminal::texts::outputClosed)));
    }
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

// With the keyboard on a terminal a pipe gets the transcript, which ends the same way when its
// reader goes. A closed output is nowhere to show the game and no desktop opens a window: one
// line says why, nothing of the terminal is touched, status 2.
TEST_P(StandardOutputGone, WithTheKeyboardOnATerminalToo) {
    const OutputFault& fault = GetParam();
    SpawnOptions options;  // no DISPLAY: no window
    options.output = fault.output;
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.initialSettings();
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
        EXPECT_EQ(ending->exitCode(), program::texts::noScreenStatus) << ending->describe();
        EXPECT_EQ(game.output(), noScreenLine());
    }
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

INSTANTIATE_TEST_SUITE_P(E2e, StandardOutputGone, ::testing::ValuesIn(outputFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// `korvalantis < keys > /dev/full`: a disk that is full fails every write of the story. The game
// ends at the first, with status 1 and one line that says what it could not do and why.
TEST(StandardOutputFull, TheGameEndsWithOneLineAndStatusOne) {
    const TempFile keys("n5");
    SpawnOptions options;
    options.inputFile = keys.path();
    options.outputFile = "/dev/full";
    PtySession game(KORVALANTIS_BINARY, options);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.output();
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
    EXPECT_EQ(game.output(), onTheTerminal(posix::messageLine(terminal::texts::outputLost,
                                                              std::strerror(ENOSPC))));
    EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
}

// Keys from something that cannot be read (a folder, a failing device): no end of the keys, so
// no quiet end with status 0, but one line that says so, status 1, the terminal handed back.
TEST(KeysUnreadable, TheGameSaysSoAndEndsWithStatusOne) {
    SpawnOptions options;
    options.inputFile = "/";
    PtySession game(KORVALANTIS_BINARY, options);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
    const std::string line =
        onTheTerminal(posix::messageLine(terminal::texts::keysNotRead, std::strerror(EISDIR)));
    ASSERT_TRUE(game.output().ends_with(line)) << game.output();
    EXPECT_TRUE(endsHandedBack(game.output().substr(0, game.output().size() - line.size())));
    EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
}

// Output to a file with the keys on a terminal: nobody would see the story as it is typed for,
// so the game does not start; the file stays empty and the terminal untouched.
TEST(StandardOutputInAFile, WithTheKeyboardOnATerminalTheGameDoesNotStart) {
    const TempFile log("");
    SpawnOptions options;  // no DISPLAY: no window
    options.outputFile = log.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.initialSettings();
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), program::texts::noScreenStatus) << ending->describe();
    EXPECT_EQ(game.output(), noScreenLine());
    EXPECT_EQ(std::filesystem::file_size(log.path()), 0U);
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

}  // namespace
}  // namespace e2e
