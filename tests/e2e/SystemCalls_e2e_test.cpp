// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The terminal layer's system calls made to fail for real in the built game, through the
// fault-injection library preloaded into it: a keyboard thread whose poll() fails now and then
// or for good, a terminal that refuses the game's settings at the start or on resuming, signals
// that cannot be blocked, watched or given their default action. Whatever fails, the game
// either plays on or ends with the terminal handed back; it never wedges.
//
// A sanitizer's runtime must come first among the loaded libraries, so under ASan or TSan the
// preloaded library cannot be used and these tests skip; they run in the plain builds.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "posix/Message.h"
#include "posix/PosixTexts.h"
#include "posix/Signals.h"
#include "shell/Texts.h"
#include "terminal/TerminalTexts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/support/ShortestGame.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KORVALANTIS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KORVALANTIS_SANITIZED 1
#endif
#endif

namespace e2e {
namespace {

namespace texts = shell::texts;

#ifdef KORVALANTIS_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// The game's threads by name: the main one is the program's.
constexpr const char* mainThread = "korvalantis";
constexpr const char* keyboardThread = "korv-keyboard";

struct Fault {
    const char* call;
    const char* error;
    int from = 1;
    const char* times = "1";
    const char* thread = nullptr;
    const char* signal = nullptr;  // sent at the call, which then goes through
};

SpawnOptions injecting(const Fault& fault) {
    SpawnOptions options;
    options.environment.push_back(std::string("LD_PRELOAD=") + FAULT_SHIM);
    options.environment.push_back(std::string("FAULT_CALL=") + fault.call);
    options.environment.push_back(std::string("FAULT_ERRNO=") + fault.error);
    options.environment.push_back("FAULT_FROM=" + std::to_string(fault.from));
    options.environment.push_back(std::string("FAULT_TIMES=") + fault.times);
    if (fault.thread != nullptr) {
        options.environment.push_back(std::string("FAULT_THREAD=") + fault.thread);
    }
    if (fault.signal != nullptr) {
        options.environment.push_back(std::string("FAULT_SIGNAL=") + fault.signal);
    }
    return options;
}

// The terminal is as the user had it and the last bytes hand it back, before the line that
// says why the game ended, if one is `said`.
::testing::AssertionResult handedBack(const PtySession& game, const std::string& said = "") {
    if (!sameSettingsAs(game.initialSettings(), game.settings())) {
        return ::testing::AssertionFailure() << "the terminal keeps the game's settings";
    }
    const std::string line = onTheTerminal(said);
    if (!game.output().ends_with(line)) {
        return ::testing::AssertionFailure() << "the end does not say \"" << said << "\"";
    }
    return endsHandedBack(game.output().substr(0, game.output().size() - line.size()));
}

// From the intro question to the title menu and out by its quit: status 0, terminal handed back.
void quitsFromTheMenu(PtySession& game) {
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    EXPECT_TRUE(handedBack(game));
}

#define SKIP_UNDER_SANITIZERS()                                                     \
    if (sanitized) GTEST_SKIP() << "a sanitizer's runtime cannot follow a preload"; \
    static_assert(true)

std::set<std::string> threadNames(pid_t pid) {
    std::set<std::string> names;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name)) names.insert(name);
    }
    ::closedir(dir);
    return names;
}

// ---- The keyboard thread's poll() ----

enum class Outcome { playsOn, hangsUp };

struct PollFault {
    const char* name;
    Fault fault;
    Outcome outcome;
    int error = 0;  // what the hang-up's line says
};

const PollFault pollFaults[] = {
    {"OnceOutOfMemory", {"poll", "ENOMEM", 1, "1", keyboardThread}, Outcome::playsOn},
    {"AFewTimesBusy", {"poll", "EAGAIN", 1, "5", keyboardThread}, Outcome::playsOn},
    {"InterruptedLater", {"poll", "EINTR", 3, "3", keyboardThread}, Outcome::playsOn},
    {"OutOfMemoryForGood",
     {"poll", "ENOMEM", 1, "always", keyboardThread},
     Outcome::hangsUp,
     ENOMEM},
    {"OnceInvalid", {"poll", "EINVAL", 1, "1", keyboardThread}, Outcome::hangsUp, EINVAL},
};

void PrintTo(const PollFault& fault, std::ostream* out) {
    *out << fault.name;
}

class KeyboardPollFails : public ::testing::TestWithParam<PollFault> {};

// A failure that may pass is waited out: the keys reach the game and an ending signal still
// ends it. One that does not pass ends the game as a terminal that hung up, and says why.
TEST_P(KeyboardPollFails, TheGamePlaysOnOrEndsAsAHangUp) {
    SKIP_UNDER_SANITIZERS();
    const PollFault& c = GetParam();
    PtySession game(KORVALANTIS_BINARY, injecting(c.fault));
    if (c.outcome == Outcome::hangsUp) {
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
        EXPECT_TRUE(ending->killedBy(SIGHUP)) << ending->describe();
        EXPECT_TRUE(handedBack(
            game, posix::messageLine(posix::texts::signalsNotWatched, std::strerror(c.error))));
        return;
    }
    expectIntro(game);
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    game.signal(SIGTERM);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_TRUE(ending->killedBy(SIGTERM)) << ending->describe();
    EXPECT_TRUE(handedBack(game));
}

INSTANTIATE_TEST_SUITE_P(E2e, KeyboardPollFails, ::testing::ValuesIn(pollFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The game's poll() for keys from a file ----

const PollFault keyFilePollFaults[] = {
    {"OnceOutOfMemory", {"poll", "ENOMEM", 1, "1", mainThread}, Outcome::playsOn},
    {"AFewTimesBusy", {"poll", "EAGAIN", 1, "5", mainThread}, Outcome::playsOn},
    {"OutOfMemoryForGood", {"poll", "ENOMEM", 1, "always", mainThread}, Outcome::hangsUp, ENOMEM},
    {"OnceInvalid", {"poll", "EINVAL", 1, "1", mainThread}, Outcome::hangsUp, EINVAL},
};

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class KeyFilePollFails : public ::testing::TestWithParam<PollFault> {};

// Keys from a file follow the rule of the keyboard thread's poll: a failure that may pass is
// waited out and the story goes on to its end, word for word; one that does not pass ends the
// game as a hang-up, saying why. Never a quiet end, as if the keys had run out.
TEST_P(KeyFilePollFails, TheStoryGoesOnOrEndsAsAHangUp) {
    SKIP_UNDER_SANITIZERS();
    const PollFault& c = GetParam();
    const TempFile keys("n" + std::string(testkit::shortestGameFromMenu));
    const TempFile log("");
    SpawnOptions options = injecting(c.fault);
    options.inputFile = keys.path();
    options.outputFile = log.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running";
    if (c.outcome == Outcome::hangsUp) {
        EXPECT_TRUE(ending->killedBy(SIGHUP)) << ending->describe();
        EXPECT_EQ(game.output(), onTheTerminal(posix::messageLine(terminal::texts::keysNotRead,
                                                                  std::strerror(c.error))));
        return;
    }
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    EXPECT_EQ(fileText(log.path()),
              fileText(std::string(KORVALANTIS_TRANSCRIPTS) + "/shortest-game.txt"));
}

INSTANTIATE_TEST_SUITE_P(E2e, KeyFilePollFails, ::testing::ValuesIn(keyFilePollFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// Clock ticks of processor time the process has used so far, from /proc.
long processorTicks(pid_t pid) {
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(statFile, line);
    // After the name, in parentheses: state, then eleven fields before utime and stime.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    for (int i = 0; i < 12; ++i) fields >> skipped;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

// The game's own thread waits for keys with a poll() that fails for good: the keys still come
// (the keyboard thread reads them), and the waiting does not keep a processor busy. A machine
// too loaded to give the game a processor can only make the figure smaller.
TEST(SystemCalls, TheGamesWaitForKeysFailingForGoodNeitherSpinsNorLosesKeys) {
    SKIP_UNDER_SANITIZERS();
    PtySession game(KORVALANTIS_BINARY, injecting({"poll", "ENOMEM", 1, "always", mainThread}));
    expectIntro(game);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const long before = processorTicks(game.pid());
    game.waitUntil([](const VtermScreen&) { return false; }, 1s);
    EXPECT_LT(processorTicks(game.pid()) - before, ticksPerSecond / 4);
    quitsFromTheMenu(game);
}

// ---- Taking the terminal over ----

struct StartFault {
    const char* name;
    Fault fault;
    std::string_view said;  // on standard error, before the system's reason
    int errorNumber;
};

const StartFault startFaults[] = {
    {"GameModeRefused",
     {"tcsetattr", "EIO", 1, "1", mainThread},
     terminal::texts::gameModeRefused,
     EIO},
    {"SignalsNotHeldBeforeTheStart",
     {"pthread_sigmask", "EINVAL", 1, "1", mainThread},
     posix::texts::signalsNotHeld,
     EINVAL},
    {"SignalsNotHeldByTheTerminal",
     {"pthread_sigmask", "EINVAL", 2, "1", mainThread},
     posix::texts::signalsNotHeld,
     EINVAL},
    {"SignalsNotWatched",
     {"signalfd", "EMFILE", 1, "1", mainThread},
     posix::texts::signalsNotWatched,
     EMFILE},
};

void PrintTo(const StartFault& fault, std::ostream* out) {
    *out << fault.name;
}

class StartFails : public ::testing::TestWithParam<StartFault> {};

// A terminal the game cannot take over whole gets no game at all: one line says why, nothing is
// drawn, no setting changes, and the status is a failure.
TEST_P(StartFails, OneLineOnStandardErrorAndNothingDrawn) {
    SKIP_UNDER_SANITIZERS();
    const StartFault& c = GetParam();
    PtySession game(KORVALANTIS_BINARY, injecting(c.fault));
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
    EXPECT_EQ(game.output(),
              onTheTerminal(posix::messageLine(c.said, std::strerror(c.errorNumber))));
    EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
}

INSTANTIATE_TEST_SUITE_P(E2e, StartFails, ::testing::ValuesIn(startFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// The crash handlers are a safety net: without them the game plays as ever and ends well.
TEST(SystemCalls, CrashHandlersRefusedTheGamePlaysOn) {
    SKIP_UNDER_SANITIZERS();
    PtySession game(KORVALANTIS_BINARY,
                    injecting({"sigaction", "EINVAL", 1, "always", mainThread}));
    expectIntro(game);
    quitsFromTheMenu(game);
}

// Any other error on the way ends the game one way: the terminal handed back, one line on
// standard error, a failure status. Here a thread cannot be started: the keyboard's, while the
// terminal is taken over, or the tune clock's, once it is; the line names it.
TEST(SystemCalls, AnErrorOnTheWayEndsWithTheTerminalHandedBackAndOneLine) {
    SKIP_UNDER_SANITIZERS();
    struct Case {
        int thread;
        std::string_view what;
    };
    for (const Case c :
         {Case{1, "cannot start the keyboard"}, Case{2, "cannot start the tune's clock"}}) {
        SCOPED_TRACE(c.what);
        PtySession game(KORVALANTIS_BINARY, injecting({"pthread_create", "EAGAIN", c.thread, "1"}));
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
        EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
        const std::string line = onTheTerminal(posix::messageLine(c.what, std::strerror(EAGAIN)));
        ASSERT_TRUE(game.output().ends_with(line)) << game.output();
        EXPECT_TRUE(endsHandedBack(game.output().substr(0, game.output().size() - line.size())));
        EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
    }
}

// The terminal's answer to the keyboard-mode query is already there, with a key after it, when
// the game fails to start its keyboard thread: nothing of them is left to reach the shell.
TEST(SystemCalls, AnEndBeforeTheTerminalsAnswerIsReadLeavesNothingTyped) {
    SKIP_UNDER_SANITIZERS();
    SpawnOptions options = injecting({"pthread_create", "EAGAIN", 1, "1"});
    // Ended by a carriage return, which the user's settings make a whole line of input.
    options.typedAhead = "\x1b[?62;22c\r";
    PtySession game(KORVALANTIS_BINARY, options);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
    EXPECT_EQ(game.unreadInput(), 0);
    EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
}

// A library of the game's writes to standard error, which is the game's terminal, during play
// (as PipeWire's ALSA plugin does under descriptor pressure): the screen stays the game's, and
// the lines come after the terminal is handed back, at every ending.
TEST(SystemCalls, ALibraryWritingToStandardErrorLeavesTheScreenAlone) {
    SKIP_UNDER_SANITIZERS();
    constexpr std::string_view said = "[E] spa.loop: Too many open files";
    for (const int signal : {0, SIGTERM}) {
        SCOPED_TRACE(signal == 0 ? "quit" : "SIGTERM");
        SpawnOptions options = injecting({"poll", "0", 1, "2", mainThread});
        options.environment.push_back("FAULT_STDERR=" + std::string(said));
        PtySession game(KORVALANTIS_BINARY, options);
        expectIntro(game);  // every other row blank
        game.send("n");
        ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
        expectMenu(game.screen(), "", texts::soundOff);
        EXPECT_EQ(game.output().find(said), std::string::npos) << game.screen().dump();
        if (signal == 0) {
            game.send("5");
        } else {
            game.signal(signal);
        }
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
        if (signal == 0) {
            EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
        } else {
            EXPECT_TRUE(ending->killedBy(signal)) << ending->describe();
        }
        const std::string line = onTheTerminal(std::string(said) + "\n");
        const std::string held = line + line;
        ASSERT_TRUE(game.output().ends_with(held)) << game.output();
        EXPECT_TRUE(endsHandedBack(game.output().substr(0, game.output().size() - held.size())));
        EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
    }
}

// Without a thread for the sound device the game plays on in silence, the tune keeping time.
TEST(SystemCalls, NoThreadForTheSoundDeviceTheGamePlaysSilent) {
    SKIP_UNDER_SANITIZERS();
    const TempFile audioSetup(audio::nullDevice);
    // The keyboard's thread, the clock's, then the sound device's.
    SpawnOptions options = injecting({"pthread_create", "EAGAIN", 3, "1"});
    options.environment.push_back("ALSA_CONFIG_PATH=" + audioSetup.path());
    PtySession game(KORVALANTIS_BINARY, options);
    expectIntro(game);
    game.send("n41");
    const Picture office = scene(officeFirstVisit);
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen& s) { return office.matches(s); }))
        << office.shownOn(game.screen()).message();
    EXPECT_FALSE(threadNames(game.pid()).contains("korv-sound"));
}

// ---- Ending and resuming ----

struct SignalFault {
    const char* name;
    Fault fault;
};

const SignalFault endingFaults[] = {
    {"DefaultActionNotSet", {"sigaction", "EINVAL", 1, "always", keyboardThread}},
    {"SignalNotUnblocked", {"pthread_sigmask", "EINVAL", 1, "always", keyboardThread}},
};

void PrintTo(const SignalFault& fault, std::ostream* out) {
    *out << fault.name;
}

class EndingSignalFails : public ::testing::TestWithParam<SignalFault> {};

// The signal cannot be passed on as it came: the terminal is handed back all the same and the
// game ends with the signal's conventional status.
TEST_P(EndingSignalFails, TheGameEndsHandedBack) {
    SKIP_UNDER_SANITIZERS();
    PtySession game(KORVALANTIS_BINARY, injecting(GetParam().fault));
    expectIntro(game);
    game.signal(SIGTERM);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_TRUE(ending->killedBy(SIGTERM) || ending->exitCode() == 128 + SIGTERM)
        << ending->describe();
    EXPECT_TRUE(handedBack(game));
}

INSTANTIATE_TEST_SUITE_P(E2e, EndingSignalFails, ::testing::ValuesIn(endingFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// Stopped, the game handed the terminal back (the keyboard thread's first tcsetattr); resumed,
// the terminal refuses the game's settings (its second): a game without them would echo and
// stop at Ctrl+C, so it ends as a terminal that hung up, saying why.
TEST(SystemCalls, ResumedIntoATerminalThatRefusesTheGameEndsAsAHangUp) {
    SKIP_UNDER_SANITIZERS();
    PtySession game(KORVALANTIS_BINARY, injecting({"tcsetattr", "EIO", 2, "1", keyboardThread}));
    expectIntro(game);
    game.signal(SIGTSTP);
    ASSERT_TRUE(game.waitForStop()) << game.screen().dump();
    game.signal(SIGCONT);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_TRUE(ending->killedBy(SIGHUP)) << ending->describe();
    EXPECT_TRUE(
        handedBack(game, posix::messageLine(terminal::texts::gameModeRefused, std::strerror(EIO))));
}

// A signal that comes while the game ends, once the keyboard thread that answers signals is gone
// (here as the terminal's settings are given back, the main thread's second tcsetattr): the
// terminal is handed back all the same, then the signal ends the game.
TEST(SystemCalls, ASignalAsTheGameEndsEndsItByTheSignal) {
    SKIP_UNDER_SANITIZERS();
    PtySession game(KORVALANTIS_BINARY, injecting({"tcsetattr", "0", 2, "1", mainThread, "TERM"}));
    expectIntro(game);
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.screen().dump();
    EXPECT_TRUE(ending->killedBy(SIGTERM)) << ending->describe();
    EXPECT_TRUE(handedBack(game));
}

// ---- Thread names ----

// A player's ps or a debugger tells the keyboard, the tune clock and the sound device apart.
// The sound device's thread starts only once the player turns sounds on.
TEST(SystemCalls, TheGamesThreadsHaveNames) {
    const TempFile audioSetup(audio::nullDevice);
    SpawnOptions options;
    options.environment.push_back("ALSA_CONFIG_PATH=" + audioSetup.path());
    PtySession game(KORVALANTIS_BINARY, options);
    expectIntro(game);
    // Each thread names itself as it starts, which may come a little after the first screen.
    const std::set<std::string> wanted = {keyboardThread, "korv-clock"};
    std::set<std::string> names;
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen&) {
        names = threadNames(game.pid());
        return std::ranges::includes(names, wanted);
    })) << ::testing::PrintToString(names);
    game.send("n");
    ASSERT_TRUE(menuShows(game, "", texts::soundOff)) << game.screen().dump();
    EXPECT_EQ(threadNames(game.pid()).count("korv-sound"), 0U);
    game.send("4");
    ASSERT_TRUE(menuShows(game, "", texts::soundOn)) << game.screen().dump();
    EXPECT_TRUE(game.waitUntil([&](const VtermScreen&) {
        names = threadNames(game.pid());
        return names.count("korv-sound") == 1;
    })) << ::testing::PrintToString(names);
}

}  // namespace
}  // namespace e2e
