// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "transcript/Transcript.h"

#include <gtest/gtest.h>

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
#include "frame/SceneFrame.h"
#include "shell/CreditsTexts.h"
#include "shell/GameDriver.h"
#include "shell/Texts.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ShortestGame.h"
#include "transcript/TranscriptWatcher.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"
#include "tune/Voice.h"

namespace {

using Lines = std::vector<std::string>;

// The whole game on a headless console, keys typed on the virtual clock, and its transcript.
struct TranscribedGame {
    console::NullDisplay display;
    tune::VirtualClock clock;
    testkit::ScriptedKeyboard keys{clock};
    console::TextConsole console{display, keys};
    tune::SilentVoice voice;
    tune::TunePlayer player{clock, voice};
    console::NoPacer pacer;
    shell::Services services{console, player, pacer};
    shell::RunState run;
    std::string text;
    transcript::TranscriptWatcher watcher{[this](std::string_view said) { text += said; }};

    TranscribedGame() { console.watch(&watcher); }

    // Plays until the farewell or until the keys run out; then the transcript.
    const std::string& play() {
        try {
            shell::runGame(services, run);
        } catch (const console::InputEnded&) {
        }
        watcher.end(console.screen());
        return text;
    }
};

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

TEST(GameTranscript, ShortestCompleteGame) {
    TranscribedGame game;
    game.keys.then("n");
    game.keys.then(testkit::shortestGameFromMenu);
    expectFixture("shortest-game.txt", game.play());
}

// A pass of the credits takes under four seconds (about 2,200 ticks): this sees the first, empty
// pass and every row once, and leaves during the slide that comes back to the first row.
constexpr std::uint64_t creditsSeen = 9 * 2200 + 500;

TEST(GameTranscript, CreditsRollAndPlotScreen) {
    TranscribedGame game;
    game.keys.then("y");
    game.keys.at(creditsSeen, console::Key::character(U'x'));
    game.keys.then("2x5");
    expectFixture("credits-and-plot.txt", game.play());
}

// Each pass says its role and name once, under the title, at its pause: nothing of the slide.
TEST(GameTranscript, EachCreditOnceAtItsPause) {
    TranscribedGame game;
    game.keys.then("y");
    game.keys.at(creditsSeen, console::Key::character(U'x'));
    std::string expected = std::string(shell::texts::introQuestion) + "\n\n" +
                           std::string(shell::texts::creditsTitle) + "\n";
    for (const shell::texts::CreditRow& row : shell::texts::creditRows) {
        expected += "\n" + std::string(shell::texts::creditsTitle) + "\n" + std::string(row.role) +
                    "\n" + std::string(row.name) + "\n";
    }
    const std::string& said = game.play();
    EXPECT_EQ(said.substr(0, expected.size()), expected);
    EXPECT_EQ(said.find(shell::texts::creditsTitle, expected.size()), std::string::npos);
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
        void waiting(const console::Screen& /*screen*/) override {}
        transcript::Transcript& t_;
    } feed{transcript};

    Stage() { console.watch(&feed); }
    Lines said() { return transcript.takeNewLines(console.screen()); }
};

TEST(GameTranscript, TheWipeSaysNothingAndTheHeaderBarOncePerRunOfScenes) {
    Stage stage;
    frame::openScene(stage.console, stage.pacer);
    const Lines first = stage.said();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0], "* Korvalantis - Rastavor Nyxheldon * Vornkel Studios production 1998 *");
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
