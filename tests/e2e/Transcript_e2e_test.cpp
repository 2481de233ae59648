// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/StoryTexts.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/support/ShortestGame.h"

namespace e2e {
namespace {

constexpr std::string_view introQuestion = "Wanna see/hear the intro? Y/N\n";

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shortest game as the headless console's transcript has it.
std::string shortestGameTranscript(std::string_view language = "") {
    return readFile(std::string(KORVALANTIS_TRANSCRIPTS) + "/shortest-game" +
                    (language.empty() ? "" : "." + std::string(language)) + ".txt");
}

std::string shortestGameKeys() {
    return "n" + std::string(testkit::shortestGameFromMenu);
}

// The terminal's own processing ends each line in CR LF.
std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// A terminal without cursor addressing gets plain lines and not one escape sequence, whatever
// it types; its settings come back as they were.
TEST(Transcript, ADumbTerminalGetsTheStoryAsPlainLines) {
    SpawnOptions options;
    options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.initialSettings();
    // Typed once the game holds the keyboard, so that nothing is echoed.
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen&) {
        return game.output().find(introQuestion.substr(0, introQuestion.size() - 1)) !=
               std::string::npos;
    })) << game.output();
    game.send(shortestGameKeys());
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.output();
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos);
    EXPECT_EQ(withoutCarriageReturns(game.output()), shortestGameTranscript());
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

// The terminal's endings, from outside, on a plain terminal: a suspend hands the settings back
// and a continue takes them again, a signal or a crash ends the game with them handed back, and
// none of it writes an escape sequence.
TEST(Transcript, ADumbTerminalIsHandedBackAtEveryEnding) {
    for (const int ending : {SIGTERM, SIGSEGV}) {
        SCOPED_TRACE(sigabbrev_np(ending));
        SpawnOptions options;
        options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
        PtySession game(KORVALANTIS_BINARY, options);
        const termios before = game.initialSettings();
        const auto said = [&game](std::string_view text) {
            return game.waitUntil(
                [&](const VtermScreen&) { return game.output().find(text) != std::string::npos; });
        };
        ASSERT_TRUE(said("Y/N")) << game.output();
        game.signal(SIGTSTP);
        ASSERT_TRUE(game.waitForStop());
        EXPECT_TRUE(sameSettingsAs(before, game.settings()));
        game.signal(SIGCONT);
        game.send("n");
        ASSERT_TRUE(said("5: Lopeta")) << game.output();
        game.signal(ending);
        const auto ended = game.waitForExit();
        ASSERT_TRUE(ended) << "still running";
        // A sanitizer's own handler may report a crash after the restore and exit instead.
        EXPECT_TRUE(ended->killedBy(ending) || (ending == SIGSEGV && ended->exitCode() > 0))
            << ended->describe();
        // What a sanitizer reports after that (in colour, on the same terminal) is its own.
        const std::string written = game.output().substr(0, game.output().find("Sanitizer"));
        EXPECT_EQ(written.find('\x1b'), std::string::npos) << game.output();
        EXPECT_TRUE(sameSettingsAs(before, game.settings()));
    }
}

// `korvalantis < keys > log`: the log is the story, as the headless console tells it.
TEST(Transcript, KeysFromAFileToAFileGiveTheSameTranscript) {
    const TempFile keys(shortestGameKeys());
    const TempFile log("");
    SpawnOptions options;
    options.inputFile = keys.path();
    options.outputFile = log.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    EXPECT_EQ(readFile(log.path()), shortestGameTranscript());
    EXPECT_EQ(game.output(), "");  // nothing on the terminal, nothing on standard error
}

// The game speaks the language its locale asks for, as gettext reads the locale: the title
// menu from a file to a file, in the language each environment should give.
TEST(Transcript, TheLocaleChoosesTheLanguage) {
    struct LocaleCase {
        std::vector<std::string> environment;
        std::string_view playLine;
    };
    const LocaleCase cases[] = {
        {{"LANG=en_GB.UTF-8"}, "1: Play!"},
        {{"LANGUAGE=en", "LANG=fi_FI.UTF-8"}, "1: Play!"},
        {{"LANG=fi_FI.UTF-8"}, "1: Peliin!"},
        {{"LANG=C.UTF-8"}, "1: Peliin!"},
        {{"LANG=de_DE.UTF-8"}, "1: Peliin!"},
        {{"LC_ALL=en_US.UTF-8", "LANG=fi_FI.UTF-8"}, "1: Play!"},
        {{"LC_MESSAGES=C", "LANGUAGE=en", "LANG=en_GB.UTF-8"}, "1: Peliin!"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.environment.front());
        const TempFile keys("n5");
        const TempFile log("");
        SpawnOptions options;
        options.environment = c.environment;
        options.inputFile = keys.path();
        options.outputFile = log.path();
        PtySession game(KORVALANTIS_BINARY, options);
        const auto ending = game.waitForExit();
        ASSERT_TRUE(ending) << "still running";
        EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
        EXPECT_NE(readFile(log.path()).find("\n" + std::string(c.playLine) + "\n"),
                  std::string::npos)
            << readFile(log.path());
    }
}

// The English game says what its fixture says, from the program itself.
TEST(Transcript, TheShortestGameInEnglish) {
    const TempFile keys(shortestGameKeys());
    const TempFile log("");
    SpawnOptions options;
    options.environment = {"LANG=en_GB.UTF-8"};
    options.inputFile = keys.path();
    options.outputFile = log.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    EXPECT_EQ(readFile(log.path()), shortestGameTranscript("en"));
}

constexpr std::string_view anyKeyCue = "Mikä tahansa näppäin jatkaa.\n";

// The plot as one paragraph, its prompt and the cue, without the empty line before them.
std::string plotPassage() {
    std::string text = std::string(shell::texts::storyHeading) + "\n";
    for (const std::string_view line : shell::texts::storyLines) text += std::string(line) + " ";
    text.back() = '\n';
    return text + std::string(shell::texts::storyPrompt) + "\n" + std::string(anyKeyCue);
}

constexpr std::string_view menuAfterCredits =
    "\nKorvalantis - Rastavor Nyxheldon, Vornkel Studios 1998\n"
    "1: Peliin!\n2: Juoni\n3: Tekijät uudestaan\n4: Äänet: POIS PÄÄLTÄ\n5: Lopeta\n";

constexpr std::string_view creditsTitle =
    "Korvalantis - Rastavor Nyxheldon (C) Vornkel Studios 98\n";

// `korvalantis | espeak-ng`: each passage is on the pipe, whole, while the game waits at it, for
// a key or through the credits' pause, before anything more is typed. The keyboard is the
// terminal's, raw, and given back.
TEST(Transcript, APipeGetsEachPassageBeforeTheGameWaits) {
    SpawnOptions options;
    options.output = StandardOutput::pipe;
    PtySession game(KORVALANTIS_BINARY, options);
    const termios before = game.initialSettings();
    const struct {
        std::string passage;  // what the pipe has then, since the step before
        std::string_view typed;
    } steps[] = {
        {std::string(introQuestion), "y"},
        {"\n" + std::string(creditsTitle) + std::string(anyKeyCue) +
             "\nOhjelmointi\nIltro Vornkel\n",
         "x"},
        {std::string(menuAfterCredits), "2"},
        {"\n" + plotPassage(), "x"},
        {std::string(menuAfterCredits), "5"},
    };
    std::string expected;
    for (const auto& step : steps) {
        expected += step.passage;
        ASSERT_TRUE(game.waitForPipedText(expected)) << "the pipe has:\n" << game.pipedOutput();
        EXPECT_EQ(game.pipedOutput(), expected);
        game.send(step.typed);
    }
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
    expected += "\nThanks for playing Korvalantis - Rastavor Nyxheldon - by Vornkel Studios 1998\n";
    EXPECT_TRUE(game.waitForPipedText(expected)) << game.pipedOutput();
    EXPECT_EQ(game.pipedOutput(), expected);
    EXPECT_EQ(game.output(), "");  // nothing drawn on the terminal the keys come from
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

// `korvalantis < fifo | espeak-ng`: from a pipe each of the credits' polls reads the next key,
// waiting for it, so the roll stands at its first frame until a key comes; what it shows is said
// before it waits, however long the pipe sends nothing.
TEST(Transcript, TheCreditsAreSaidBeforeTheirPollWaitsForAPipe) {
    const OpenKeyPipe keys;
    SpawnOptions options;
    options.inputFile = keys.path();
    options.output = StandardOutput::pipe;
    PtySession game(KORVALANTIS_BINARY, options);
    std::string expected(introQuestion);
    ASSERT_TRUE(game.waitForPipedText(expected)) << game.pipedOutput();
    keys.send("y");
    expected += "\n" + std::string(creditsTitle) + std::string(anyKeyCue);
    ASSERT_TRUE(game.waitForPipedText(expected)) << "the pipe has:\n" << game.pipedOutput();
    EXPECT_EQ(game.pipedOutput(), expected);
    keys.send("x");
    expected += menuAfterCredits;
    ASSERT_TRUE(game.waitForPipedText(expected)) << "the pipe has:\n" << game.pipedOutput();
    keys.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
}

// Stopped (Ctrl+Z) and continued (fg) on a plain terminal, the player hears where they are: the
// passage on the screen, and how to go on, again.
TEST(Transcript, ContinuedAfterAStopThePassageIsSaidAgain) {
    SpawnOptions options;
    options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
    PtySession game(KORVALANTIS_BINARY, options);
    const auto said = [&game](std::string_view text, std::size_t times) {
        return game.waitUntil([&](const VtermScreen&) {
            const std::string output = withoutCarriageReturns(game.output());
            std::size_t n = 0;
            for (auto at = output.find(text); at != std::string::npos;
                 at = output.find(text, at + 1))
                ++n;
            return n >= times;
        });
    };
    ASSERT_TRUE(said("Y/N", 1)) << game.output();
    game.send("n2");
    const std::string plot = plotPassage();
    ASSERT_TRUE(said(plot, 1)) << game.output();
    game.signal(SIGTSTP);
    ASSERT_TRUE(game.waitForStop());
    game.signal(SIGCONT);
    ASSERT_TRUE(said(plot, 2)) << game.output();
    const std::string output = withoutCarriageReturns(game.output());
    EXPECT_EQ(output.substr(output.size() - plot.size()), plot);
    game.send("x5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << "still running: " << game.output();
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe();
}

}  // namespace
}  // namespace e2e
