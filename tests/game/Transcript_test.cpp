// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "transcript/Transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/Scene.h"
#include "adventure/SceneRunner.h"
#include "adventure/TravelHub.h"
#include "console/QueuedKeyboard.h"
#include "console/Utf8.h"
#include "frame/SceneFrame.h"
#include "language/Languages.h"
#include "shell/CreditsRoll.h"
#include "shell/CreditsTexts.h"
#include "shell/GameDriver.h"
#include "shell/Texts.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ShortestGame.h"
#include "tests/support/SilentPipe.h"
#include "transcript/TranscriptTexts.h"
#include "transcript/TranscriptWatcher.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"
#include "tune/Voice.h"

namespace {

using Lines = std::vector<std::string>;

// What one wait said, when, and what kind of wait it was.
struct Said {
    std::uint64_t tick;
    console::Wait wait;
    std::string story;
    std::string cue;
};

// The whole game on a headless console, keys typed on the virtual clock, and its transcript.
struct TranscribedGame {
    explicit TranscribedGame(language::Translation translate = {}) : translation(translate) {
        console.watch(&tap);
    }

    language::Translation translation;  // the game's and the transcript's language
    console::NullDisplay display;
    tune::VirtualClock clock;
    testkit::ScriptedKeyboard keys{clock};
    console::TextConsole console{display, keys};
    tune::SilentVoice voice;
    tune::TunePlayer player{clock, voice};
    console::NoPacer pacer;
    shell::Services services{console, player, pacer, translation};
    shell::RunState run;
    std::string text;
    std::vector<Said> waits;  // every wait, said something or not
    transcript::TranscriptWatcher watcher{[this](std::string_view story, std::string_view cue) {
                                              text.append(story).append(cue);
                                              waits.back().story = story;
                                              waits.back().cue = cue;
                                          },
                                          translation};
    // Notes each wait before the transcript says it.
    struct Tap final : console::ConsoleWatcher {
        explicit Tap(TranscribedGame& game) : game_(game) {}
        void changed(const console::Screen& screen) override { game_.watcher.changed(screen); }
        void waiting(const console::Screen& screen, console::Wait wait) override {
            game_.waits.push_back({game_.clock.now(), wait, {}, {}});
            game_.watcher.waiting(screen, wait);
        }
        void pictureOf(int firstRow, int lastRow, std::string_view words) override {
            game_.watcher.pictureOf(firstRow, lastRow, words);
        }
        TranscribedGame& game_;
    } tap{*this};

    // Plays until the farewell or until the keys run out; then the transcript.
    const std::string& play() {
        try {
            shell::runGame(services, run);
        } catch (const console::InputEnded&) {
        }
        waits.push_back({clock.now(), console::Wait::pause, {}, {}});
        watcher.end(console.screen());
        return text;
    }
};

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::string fixturePath(const std::string& name) {
    return std::string(KORVALANTIS_TRANSCRIPTS) + "/" + name;
}

// The fixtures are read by people: they must read as the story. KORVALANTIS_WRITE_TRANSCRIPTS=1
// writes what the game says now instead, for a change of text to be read and committed.
void expectFixture(const std::string& name, const std::string& said) {
    if (std::getenv("KORVALANTIS_WRITE_TRANSCRIPTS") != nullptr) {
        std::ofstream(fixturePath(name), std::ios::binary) << said;
        GTEST_SKIP() << "wrote " << fixturePath(name);
    }
    std::ifstream file(fixturePath(name), std::ios::binary);
    ASSERT_TRUE(file) << fixturePath(name);
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(said, expected.str()) << "the game now says:\n" << said;
}

// Each fixture in every language: "shortest-game.txt" in Finnish, "shortest-game.en.txt" in
// English, side by side.
class GameTranscriptIn : public ::testing::TestWithParam<std::string_view> {
  protected:
    [[nodiscard]] std::string fixture(std::string_view name) const {
        const std::string suffix =
            GetParam() == language::sourceLanguage ? "" : "." + std::string(GetParam());
        return std::string(name) + suffix + ".txt";
    }
    TranscribedGame game{language::translationInto(GetParam())};
};

TEST_P(GameTranscriptIn, ShortestCompleteGame) {
    game.keys.then("n");
    game.keys.then(testkit::shortestGameFromMenu);
    expectFixture(fixture("shortest-game"), game.play());
}

// Every place, every option and every response at least once, to the farewell.
constexpr std::string_view longGame =
    "n1x"
    "1x1x2x2x31"
    "1x1x2x2x3x3x4"
    "4x233"
    "1x1x2x2x4x"
    "3x3x2x2x1x2x4x1x4"
    "52x1x33"
    "1x55"
    "1xx";

TEST_P(GameTranscriptIn, LongCompleteGame) {
    game.keys.then(longGame);
    const std::string& said = game.play();
    EXPECT_EQ(game.keys.remaining(), 0U);
    expectFixture(fixture("long-game"), said);
}

// A pass of the credits takes under four seconds (about 2,200 ticks): this sees the first, empty
// pass and every row once, and leaves during the slide that comes back to the first row.
constexpr std::uint64_t creditsSeen = 9 * 2200 + 500;

TEST_P(GameTranscriptIn, CreditsRollAndPlotScreen) {
    game.keys.then("y");
    game.keys.at(creditsSeen, console::Key::character(U'x'));
    game.keys.then("2x5");
    expectFixture(fixture("credits-and-plot"), game.play());
}

INSTANTIATE_TEST_SUITE_P(Languages, GameTranscriptIn, ::testing::Values("fi", "en"),
                         [](const auto& test) { return std::string(test.param); });

// A pass of the credits at the start tempo: 53 frames of a "p60" rest and the "p1" pause.
constexpr std::uint64_t passTicks = 53 * 19 + 1200;

// The title once per visit to the roll, with the cue; then each pass its role and name once, at
// its pause: nothing of the slide. A second visit says the title again.
TEST(GameTranscript, TheCreditsTitleOncePerVisitEachCreditOncePerPass) {
    TranscribedGame game;
    game.keys.then("y");
    game.keys.at(creditsSeen, console::Key::character(U'x'));
    game.keys.then("3");
    game.keys.at(creditsSeen + 3 * passTicks, console::Key::character(U'x'));
    const std::string title(shell::texts::creditsTitle);
    const std::string cue(transcript::texts::anyKeyGoesOn);
    std::string expected =
        std::string(shell::texts::introQuestion) + "\n\n" + title + "\n" + cue + "\n";
    for (const shell::texts::CreditRow& row : shell::texts::creditRows)
        expected += "\n" + std::string(row.role) + "\n" + std::string(row.name) + "\n";
    const std::string& said = game.play();
    ASSERT_EQ(said.substr(0, expected.size()), expected);
    EXPECT_EQ(count(said, title), 2U) << said;
    EXPECT_EQ(count(said, cue), 2U) << said;
    // The second visit starts again with the row it was left in, the first one.
    const std::string second = said.substr(said.rfind(title));
    EXPECT_EQ(
        second.substr(0, title.size() + 1 + std::string(shell::texts::creditRows[0].role).size()),
        title + "\n" + std::string(shell::texts::creditRows[0].role));
}

// From a pipe the roll's first poll waits for the next key: the title and the row it shows,
// here the first role and its name, are said before it, with the cue.
TEST(GameTranscript, TheCreditsAreSaidBeforeTheirPollWaitsForAPipe) {
    testkit::HeadlessGame<console::NullDisplay, testkit::SilentPipe> game;
    shell::RunState run;
    run.credits = {1, std::string(shell::texts::creditRows[0].role),
                   std::string(shell::texts::creditRows[0].name)};
    std::string said;
    transcript::TranscriptWatcher watcher{
        [&said](std::string_view story, std::string_view cue) { said.append(story).append(cue); }};
    game.console.watch(&watcher);
    EXPECT_THROW(shell::runCreditsRoll(game.services, run), console::InputEnded);
    EXPECT_EQ(said, std::string(shell::texts::creditsTitle) + "\n" +
                        std::string(shell::texts::creditRows[0].role) + "\n" +
                        std::string(shell::texts::creditRows[0].name) + "\n" +
                        std::string(transcript::texts::anyKeyGoesOn) + "\n");
}

// Speech at 15 characters a second, in player ticks (582.6 a second) per character.
constexpr double ticksPerCharacter = 582.6 / 15;

double speakingTicks(std::string_view text) {
    return static_cast<double>(console::utf8Length(text)) * ticksPerCharacter;
}

// How far a voice speaking at that rate is behind the game at each wait that said something:
// the ticks of speech still to come once that wait's words are queued.
std::vector<double> voiceLag(const std::vector<Said>& waits) {
    std::vector<double> lag;
    double speechEnds = 0;
    for (const Said& wait : waits) {
        const std::string words = wait.story + wait.cue;
        if (words.empty()) continue;
        const auto now = static_cast<double>(wait.tick);
        speechEnds = std::max(speechEnds, now) + speakingTicks(words);
        lag.push_back(speechEnds - now);
    }
    return lag;
}

// The credits never outrun a voice: at the start tempo each pass's words are said within the
// pass, and after the title (said once) the voice catches up. At tempo 200, once the title tune
// has played, the longest credit takes a little longer than its pass, but a round of the eight
// is said within the round, so the voice is never further behind than in the first round.
TEST(GameTranscript, ACreditsPassIsSaidWithinThePass) {
    {
        TranscribedGame game;
        game.keys.then("y");
        game.keys.at(3 * creditsSeen, console::Key::character(U'x'));
        game.play();
        std::vector<Said> passes;
        for (const Said& wait : game.waits)
            if (wait.wait == console::Wait::rolling) passes.push_back(wait);
        ASSERT_GE(passes.size(), 25U);
        for (std::size_t i = 1; i + 1 < passes.size(); ++i) {
            EXPECT_LE(speakingTicks(passes[i].story + passes[i].cue),
                      static_cast<double>(passes[i + 1].tick - passes[i].tick))
                << passes[i].story;
        }
        const std::vector<double> lag = voiceLag(passes);
        EXPECT_LE(lag.back(), speakingTicks(std::string(shell::texts::creditRows[0].role)) +
                                  speakingTicks(std::string(shell::texts::creditRows[0].name)) +
                                  4 * ticksPerCharacter);
    }
    {
        TranscribedGame game;
        // Sounds on, a game (the title tune leaves tempo 200), Esc, then the credits for long.
        game.keys.then("n41");
        game.keys.at(20000, console::escKey);
        game.keys.then("3");
        game.keys.at(20000 + 4 * 8 * 1356, console::Key::character(U'x'));
        game.play();
        std::vector<Said> passes;
        for (const Said& wait : game.waits)
            if (wait.wait == console::Wait::rolling) passes.push_back(wait);
        ASSERT_GE(passes.size(), 30U);
        ASSERT_EQ(passes[2].tick - passes[1].tick, 1356U);  // a pass at tempo 200
        const std::vector<double> lag = voiceLag(passes);
        const double firstRound = *std::max_element(lag.begin(), lag.begin() + 9);
        EXPECT_LE(*std::max_element(lag.begin() + 9, lag.end()), firstRound);
    }
}

// However long the run, no passage is longer than the longest screen: nothing is kept over
// from one screen to the next, however many times the same ones come back.
TEST(GameTranscript, NoPassageGrowsWithTheRun) {
    const auto longestPassage = [](int visits) {
        TranscribedGame game;
        game.keys.then("y");
        game.keys.at(creditsSeen, console::Key::character(U'x'));
        std::uint64_t tick = creditsSeen;
        for (int visit = 1; visit < visits; ++visit) {
            game.keys.then("3");
            tick += creditsSeen;
            game.keys.at(tick, console::Key::character(U'x'));
            game.keys.then("2x41x1x");
            game.keys.then(console::escKey);
        }
        game.keys.then(testkit::shortestGameFromMenu);
        game.play();
        std::size_t longest = 0;
        for (const Said& wait : game.waits)
            longest = std::max(longest, console::utf8Length(wait.story + wait.cue));
        return longest;
    };
    EXPECT_EQ(longestPassage(20), longestPassage(1));
}

// A cue at every wait for any key and at no other, besides the credits' once per visit; the
// Esc cue at the first menu of each game.
TEST(GameTranscript, TheCueAtEveryAnyKeyWaitAndNoOther) {
    TranscribedGame game;
    game.keys.then("y");
    game.keys.at(creditsSeen, console::Key::character(U'x'));
    game.keys.then("2x1x2x");  // the plot, a game with one response
    game.keys.then(console::escKey);
    game.keys.then(testkit::shortestGameFromMenu);
    game.play();
    int anyKeyWaits = 0;
    int escCues = 0;
    console::Wait previous = console::Wait::choice;
    for (const Said& wait : game.waits) {
        SCOPED_TRACE(wait.story);
        switch (wait.wait) {
            case console::Wait::anyKey:
                ++anyKeyWaits;
                EXPECT_EQ(wait.cue, std::string(transcript::texts::anyKeyGoesOn) + "\n");
                break;
            case console::Wait::rolling:
                EXPECT_EQ(wait.cue, previous == console::Wait::rolling
                                        ? std::string()
                                        : std::string(transcript::texts::anyKeyGoesOn) + "\n");
                break;
            case console::Wait::choiceOrEsc:
                if (!wait.cue.empty()) {
                    ++escCues;
                    EXPECT_EQ(wait.cue, std::string(transcript::texts::escLeaves) + "\n");
                }
                break;
            case console::Wait::choice:
            case console::Wait::pause:
                EXPECT_EQ(wait.cue, "");
                break;
        }
        previous = wait.wait;
    }
    // The plot, the first game's card and response; the shortest game's card and seven.
    EXPECT_EQ(anyKeyWaits, 11);
    EXPECT_EQ(escCues, 2);
}

// Two games in a run: the header bar once in each, whatever clears the screen between scenes
// (the office's responses clear it first), the chapter card's letters in words in each.
TEST(GameTranscript, TheHeaderBarOncePerRunOfScenes) {
    TranscribedGame game;
    game.keys.then("n1x1x2x");
    game.keys.then(console::escKey);
    game.keys.then(testkit::shortestGameFromMenu);
    const std::string& said = game.play();
    EXPECT_EQ(count(said, "Korvalantis - Rastavor Nyxheldon, Vornkel Studios production 1998"), 2U)
        << said;
    EXPECT_EQ(count(said, "*"), 0U);
    EXPECT_EQ(count(said, "\nOSA 1: Ensimmäinen kaupunki\n"), 2U);
}

// The rules on the game's own screens, one wait after another.
struct Stage {
    console::NullDisplay display;
    console::QueuedKeyboard keys;
    console::TextConsole console{display, keys};
    console::NoPacer pacer;
    transcript::Transcript transcript;
    struct Feed final : console::ConsoleWatcher {
        explicit Feed(transcript::Transcript& t) : t_(t) {}
        void changed(const console::Screen& screen) override { t_.changed(screen); }
        void waiting(const console::Screen& /*screen*/, console::Wait /*wait*/) override {}
        transcript::Transcript& t_;
    } feed{transcript};

    Stage() { console.watch(&feed); }
    Lines said() { return transcript.takePassage(console.screen(), console::Wait::pause).story; }
};

TEST(GameTranscript, TheWipeSaysNothingAndTheHeaderBarOncePerRunOfScenes) {
    Stage stage;
    frame::openScene(stage.console, stage.pacer);
    const Lines first = stage.said();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0], "Korvalantis - Rastavor Nyxheldon, Vornkel Studios production 1998");
    stage.console.printLine("Toimisto");
    EXPECT_EQ(stage.said(), (Lines{"Toimisto"}));
    frame::openScene(stage.console, stage.pacer);
    stage.console.printLine("Koti");
    EXPECT_EQ(stage.said(), (Lines{"", "Koti"}));
    frame::wipeScreen(stage.console, stage.pacer);
    EXPECT_EQ(stage.said(), Lines{});
}

// A hidden option's key redraws the hub in place: only what changed is said, here the booth
// that has opened meanwhile.
TEST(GameTranscript, TheHubRedrawnInPlaceSaysOnlyItsChangedLines) {
    Stage stage;
    adventure::WorldState world;
    adventure::Stage scene{stage.console, stage.pacer, world};
    stage.keys.push(console::Key::character(U'4'));
    stage.keys.push(console::Key::character(U'4'));
    EXPECT_EQ(adventure::runMenu(scene, adventure::travelHub::fullOpening),
              adventure::Scene::travelHubInPlace);
    const Lines hub = stage.said();
    ASSERT_FALSE(hub.empty());
    EXPECT_EQ(hub.back(), std::string(adventure::travelHub::friendOption));
    world.phoneBoothOpen = adventure::flagSet;
    adventure::runMenu(scene, adventure::travelHub::inPlaceRedraw);
    EXPECT_EQ(stage.said(), (Lines{std::string(adventure::travelHub::phoneBoothOption)}));
}

}  // namespace
