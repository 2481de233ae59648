// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Ending signals sent to the built game from outside at its busiest moments (in a wipe, in the
// credits roll, in the tune): the terminal is handed back exactly, then the signal ends the game
// as it would any program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "posix/Signals.h"
#include "shell/ChapterTexts.h"
#include "shell/CreditsTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"

namespace e2e {
namespace {

using State = std::function<bool(const VtermScreen&)>;
// Waits for a state of one game.
using Wait = std::function<bool(const State&)>;

struct Moment {
    const char* name;
    std::string_view keys;  // typed at the intro
    // Waits until the game is in the middle of it, typing what more it takes.
    bool (*reach)(PtySession& game, const Wait& wait);
};

bool cardShown(const VtermScreen& s) {
    return s.cellsText(10, 53, length(shell::texts::chapterTitle)) == shell::texts::chapterTitle;
}

// The office's opening, sounds off: the chapter card's key starts the wipe, and the header bar
// comes only after it.
bool inAWipe(PtySession& game, const Wait& wait) {
    if (!wait(cardShown)) return false;
    game.send("x");
    return wait(
        [](const VtermScreen& s) { return s.cell(12, 1).ch == U'█' && s.cell(1, 7).ch != U'K'; });
}

// The first pass shows the title alone while the rests run.
bool inTheCreditsRoll(PtySession& /*game*/, const Wait& wait) {
    return wait([](const VtermScreen& s) {
        return s.cellsText(4, 10, length(shell::texts::creditsTitle)) == shell::texts::creditsTitle;
    });
}

// Sounds on: the tune starts as the card is finished, and plays for seconds.
bool inTheTune(PtySession& /*game*/, const Wait& wait) {
    const Picture card = chapterCard();
    return wait([&](const VtermScreen& s) { return card.matches(s); });
}

constexpr Moment moments[] = {
    {"InAWipe", "n1", inAWipe},
    {"InTheCreditsRoll", "y", inTheCreditsRoll},
    {"InTheTune", "n41", inTheTune},
};

// The signals people send by hand, for the tests that play a while before each.
constexpr int handSentSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

struct SignalledGame {
    int signal;
    std::unique_ptr<PtySession> game;
    termios before{};
};

// Waits for a state of one game while the others' output is read too, so that none of them
// stalls on a full terminal and all reach the moment at about the same time.
bool waitAmong(std::vector<SignalledGame>& runs, PtySession& game, const State& state) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const State never = [](const VtermScreen&) { return false; };
    while (std::chrono::steady_clock::now() < deadline) {
        if (game.waitUntil(state, 10ms)) return true;
        for (SignalledGame& other : runs) {
            if (other.game.get() != &game) other.game->waitUntil(never, 0ms);
        }
    }
    return false;
}

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class EndingSignalDuring : public ::testing::TestWithParam<Moment> {};

// Each signal gets a game of its own; the four play side by side, so a moment that lies behind
// the banner's rest is waited for once.
TEST_P(EndingSignalDuring, HandsTheTerminalBackThenEndsByTheSignal) {
    const Moment& moment = GetParam();
    const TempFile audioSetup(audio::nullDevice);
    SpawnOptions options;
    options.environment.push_back("ALSA_CONFIG_PATH=" + audioSetup.path());

    std::vector<SignalledGame> runs;
    for (const int signal : handSentSignals) {
        runs.push_back({signal, std::make_unique<PtySession>(KORVALANTIS_BINARY, options)});
        runs.back().before = runs.back().game->initialSettings();
    }
    for (SignalledGame& run : runs) {
        expectIntro(*run.game);
        run.game->send(moment.keys);
    }
    for (SignalledGame& run : runs) {
        SCOPED_TRACE(sigabbrev_np(run.signal));
        PtySession& game = *run.game;
        const Wait wait = [&](const State& state) { return waitAmong(runs, game, state); };
        ASSERT_TRUE(moment.reach(game, wait)) << game.screen().dump();
        game.signal(run.signal);
    }
    for (SignalledGame& run : runs) {
        SCOPED_TRACE(sigabbrev_np(run.signal));
        PtySession& game = *run.game;
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << game.screen().dump();
        EXPECT_TRUE(ending->killedBy(run.signal)) << ending->describe();
        EXPECT_TRUE(sameSettingsAs(run.before, game.settings()));
        EXPECT_TRUE(game.screen().cursorVisible());
        EXPECT_TRUE(endsHandedBack(game.output()));
        // The sound library, whatever it thinks of its device, says nothing on the screen.
        EXPECT_EQ(game.output().find("ALSA"), std::string::npos) << game.screen().dump();
    }
}

INSTANTIATE_TEST_SUITE_P(E2e, EndingSignalDuring, ::testing::ValuesIn(moments),
                         [](const auto& param) { return std::string(param.param.name); });

// Started with an ending signal ignored (nohup, trap '' HUP): the signal changes nothing, the
// game plays on and ends at the farewell as ever.
TEST(EndingSignalIgnored, AtTheStartItStaysIgnored) {
    for (const int signal : handSentSignals) {
        SCOPED_TRACE(sigabbrev_np(signal));
        SpawnOptions options;
        options.ignoredSignals = {signal};
        PtySession game(KORVALANTIS_BINARY, options);
        expectIntro(game);
        game.signal(signal);
        game.send("n");
        ASSERT_TRUE(menuShows(game, "", shell::texts::soundOff)) << game.screen().dump();
        game.send("5");
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << game.screen().dump();
        EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
        EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
        EXPECT_TRUE(endsHandedBack(game.output()));
    }
}

// Where the terminal stops reading: at the intro, after a resize storm whose repaints fill its
// buffer, and at home, where a line blinks, with its buffer full of other output, so that the
// blink is written while the terminal takes nothing and the game's thread waits for a key.
struct StuckMoment {
    const char* name;
    std::string_view keys;
    bool blinks;
};

void PrintTo(const StuckMoment& moment, std::ostream* out) {
    *out << moment.name;
}

constexpr StuckMoment stuckMoments[] = {
    {"AtTheIntro", "", false},
    {"WhileALineBlinks", "n1x313", true},
};

class EndingSignalOnAStuckTerminal : public ::testing::TestWithParam<StuckMoment> {};

// A terminal that has stopped reading (stuck, a stopped screen client, a slow line) with its
// buffer full of a resize storm's repaints: a kill still ends the game at once, by the signal,
// with the terminal's settings handed back even though no byte more reaches it.
TEST_P(EndingSignalOnAStuckTerminal, EndsTheGameWithinASecondWithTheSettingsHandedBack) {
    const StuckMoment& moment = GetParam();
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send(moment.keys);
    if (moment.blinks) {
        // The studio's name on row 7 blinks from here on.
        ASSERT_TRUE(game.waitUntil([](const VtermScreen& s) {
            return s.rowText(7).starts_with("(onneksi");
        })) << game.screen().dump();
    }
    game.stopReading(true);
    if (moment.blinks) {
        game.fillOutput();
    } else {
        // Between too small and large enough, each resize repaints the whole screen.
        for (int i = 0; i < 300; ++i) {
            if (i % 2 == 0) {
                game.resize(20, 60);
            } else {
                game.resize(25, 80);
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    std::this_thread::sleep_for(600ms);  // the blink's turns come, the terminal still full
    const auto sent = std::chrono::steady_clock::now();
    game.signal(SIGTERM);
    const auto ending = game.waitForExit(5s);
    const auto took = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(ending) << "still running five seconds after SIGTERM";
    EXPECT_TRUE(ending->killedBy(SIGTERM)) << ending->describe();
    EXPECT_LT(took, 1500ms);
    EXPECT_TRUE(sameSettingsAs(game.initialSettings(), game.settings()));
}

INSTANTIATE_TEST_SUITE_P(E2e, EndingSignalOnAStuckTerminal, ::testing::ValuesIn(stuckMoments),
                         [](const auto& param) { return std::string(param.param.name); });

// The blink that the stuck terminal could not take is not lost in the middle of a sequence:
// once the terminal reads again, the whole picture is there again, blinking on.
TEST(AStuckTerminalThatReadsAgain, ShowsTheWholePictureAgain) {
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send(stuckMoments[1].keys);
    const auto rescued = [](const VtermScreen& s) {
        return s.rowText(7).starts_with("(onneksi VORNKEL STUDIOS pelasti");
    };
    ASSERT_TRUE(game.waitUntil(rescued)) << game.screen().dump();
    const std::string passage = game.screen().rowText(5);
    game.stopReading(true);
    game.fillOutput();
    std::this_thread::sleep_for(600ms);
    game.stopReading(false);
    const auto whole = [&](const VtermScreen& s) { return rescued(s) && s.rowText(5) == passage; };
    EXPECT_TRUE(game.waitUntil(whole)) << game.screen().dump();
}

enum class Shown { grid, dumbTranscript };

void PrintTo(Shown shown, std::ostream* out) {
    *out << (shown == Shown::grid ? "Grid" : "DumbTranscript");
}

// A signal's name as the shell gives it ("TERM", "RTMIN+3").
std::string signalName(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
        return signal == SIGRTMIN ? "RTMIN" : "RTMIN+" + std::to_string(signal - SIGRTMIN);
    }
    return sigabbrev_np(signal);
}

class EverySignalThatEnds : public ::testing::TestWithParam<Shown> {};

// Every signal whose default action ends a program (a timer's, a limit's, a user's, a real-time
// one) ends the game as that signal, with the terminal's settings and its screen handed back,
// whether the terminal shows the grid or, a plain one, the transcript. The games run side by
// side, a batch at a time.
TEST_P(EverySignalThatEnds, EndsTheGameAsThatSignalWithTheTerminalHandedBack) {
    const Shown shown = GetParam();
    const TempFile audioSetup(audio::nullDevice);
    SpawnOptions options;
    if (shown == Shown::dumbTranscript) options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
    options.environment.push_back("ALSA_CONFIG_PATH=" + audioSetup.path());
    const std::vector<int> signals = posix::endingSignals();
    constexpr std::size_t batch = 12;
    for (std::size_t first = 0; first < signals.size(); first += batch) {
        std::vector<SignalledGame> runs;
        for (std::size_t i = first; i < std::min(first + batch, signals.size()); ++i) {
            runs.push_back({signals[i], std::make_unique<PtySession>(KORVALANTIS_BINARY, options)});
            runs.back().before = runs.back().game->initialSettings();
        }
        for (SignalledGame& run : runs) {
            SCOPED_TRACE(signalName(run.signal));
            PtySession& game = *run.game;
            const State asked = [&game, shown](const VtermScreen& s) {
                if (shown == Shown::grid) {
                    return s.cellsText(10, 1, length(shell::texts::introQuestion)) ==
                           shell::texts::introQuestion;
                }
                return game.output().find("Y/N") != std::string::npos;
            };
            ASSERT_TRUE(waitAmong(runs, game, asked)) << game.output();
            game.signal(run.signal);
        }
        for (SignalledGame& run : runs) {
            SCOPED_TRACE(signalName(run.signal));
            PtySession& game = *run.game;
            const auto ending = game.waitForExit();
            ASSERT_TRUE(ending) << "still running";
            EXPECT_TRUE(ending->killedBy(run.signal)) << ending->describe();
            EXPECT_TRUE(sameSettingsAs(run.before, game.settings()));
            if (shown == Shown::grid) {
                EXPECT_TRUE(game.screen().cursorVisible());
                EXPECT_TRUE(endsHandedBack(game.output()));
            } else {
                EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << game.output();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(E2e, EverySignalThatEnds,
                         ::testing::Values(Shown::grid, Shown::dumbTranscript),
                         [](const auto& param) {
                             return std::string(param.param == Shown::grid ? "Grid"
                                                                           : "DumbTranscript");
                         });

}  // namespace
}  // namespace e2e
