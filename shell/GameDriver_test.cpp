// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/GameDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Keyboard.h"
#include "console/Pacer.h"
#include "console/QueuedKeyboard.h"
#include "console/Utf8.h"
#include "shell/Texts.h"
#include "tests/support/CountingDisplay.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenText.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"
#include "tune/Voice.h"

namespace shell {
namespace {

using console::Key;
using testkit::rowText;

// Drives the shell without a real keyboard or display: a test queues keys, calls one screen
// function or the whole of runGame, and then reads the returned screen, the cells of the console's
// screen model and the RunState. The keys must lead to a screen's end, because a read from an
// empty queue throws InputEnded; one test uses just that to stop inside the adventure. A recording
// voice checks when sound is prepared, and the last test holds the text lengths that the drawing
// code's fixed columns depend on.
Key ch(char32_t c) {
    return Key::character(c);
}

// Keys that no screen of the shell answers, as the intro and the menu must ignore them.
const Key strayKeys[] = {ch(U'Y'), ch(U'N'),          console::enterKey, console::escKey,
                         ch(U'0'), ch(U'6'),          ch(U'9'),          ch(U'x'),
                         ch(3),    Key::extended(72), Key::extended(59)};

// GoogleTest builds a new fixture for each test, so every test starts with a default RunState and
// its own console and key queue.
struct Driver : ::testing::Test, testkit::HeadlessGame<testkit::CountingDisplay> {
    RunState run;

    const console::Screen& screen() const { return console.screen(); }
    void expectMenu(std::string_view creditsLine, std::string_view soundLine) const {
        // The items start in column 20, hence 19 blanks before them. Rows are compared whole, so
        // anything left over beside an item fails too.
        EXPECT_EQ(rowText(screen(), 6), std::string(19, ' ') + "1: Peliin!");
        EXPECT_EQ(rowText(screen(), 7), std::string(19, ' ') + "2: Juoni");
        EXPECT_EQ(rowText(screen(), 8), std::string(19, ' ') + std::string(creditsLine));
        EXPECT_EQ(rowText(screen(), 9), std::string(19, ' ') + std::string(soundLine));
        EXPECT_EQ(rowText(screen(), 10), std::string(19, ' ') + "5: Lopeta");
    }
};

TEST_F(Driver, IntroQuestionTakesOnlyLowercaseYAndN) {
    // runIntroQuestion leaves the clearing to its caller, so the test does it as runGame does.
    console.clearScreen();
    for (const Key k : strayKeys) keys.push(k);
    keys.push(ch(U'n'));
    EXPECT_EQ(runIntroQuestion(console), ShellScreen::mainMenu);
    // If one of the stray keys had counted as an answer, the function would have returned early
    // with keys still in the queue.
    EXPECT_EQ(keys.waiting(), 0U);
    EXPECT_EQ(rowText(screen(), 10), "Wanna see/hear the intro? Y/N");
    EXPECT_EQ(screen().cell(10, 1).foreground, 12);
    EXPECT_EQ(screen().cell(10, 1).background, 0);

    keys.push(ch(U'y'));
    EXPECT_EQ(runIntroQuestion(console), ShellScreen::creditsRoll);
}

TEST_F(Driver, FirstMenuHasNoSuffixAndSoundsOff) {
    keys.push(ch(U'5'));
    EXPECT_EQ(runMainMenu(console, run), ShellScreen::farewell);
    expectMenu("3: Tekijät", "4: Äänet: POIS PÄÄLTÄ");
    // The title starts in column 10, so the nine blanks before it are cut off; each is one byte,
    // so substr cuts in the right place.
    EXPECT_EQ(rowText(screen(), 3).substr(9), std::string(texts::menuTitle));
    EXPECT_EQ(screen().cell(3, 10).foreground, 14);
    for (int row = 6; row <= 10; ++row) {
        // A blank in column 19 and the item's colour in column 20 together pin the column where
        // the items start.
        EXPECT_EQ(screen().cell(row, 19).ch, U' ') << row;
        EXPECT_EQ(screen().cell(row, 20).foreground, 12) << row;
        EXPECT_EQ(screen().cell(row, 20).background, 0) << row;
    }
    EXPECT_EQ(screen().cell(9, 30).ch, U'P');  // the label follows the space after "Äänet:"
}

TEST_F(Driver, SoundToggleRedrawsWithNothingLeftOver) {
    keys.push(ch(U'4'));
    // This first call draws the long label before it reads the key, so the next call has to
    // replace "POIS PÄÄLTÄ" with the shorter "PÄÄLLÄ".
    EXPECT_EQ(runMainMenu(console, run), ShellScreen::mainMenu);
    EXPECT_EQ(run.soundSetting, SoundSetting::on);
    // Key 5 only ends the second call; the menu has been drawn by the time it is read.
    keys.push(ch(U'5'));
    runMainMenu(console, run);
    expectMenu("3: Tekijät", "4: Äänet: PÄÄLLÄ");

    keys.push(ch(U'4'));
    runMainMenu(console, run);
    EXPECT_EQ(run.soundSetting, SoundSetting::off);
    keys.push(ch(U'5'));
    runMainMenu(console, run);
    expectMenu("3: Tekijät", "4: Äänet: POIS PÄÄLTÄ");
}

TEST_F(Driver, StrayKeysInTheMenuRedrawNothing) {
    keys.push(ch(U'5'));
    runMainMenu(console, run);
    // The cost of one entry is measured, not written as a number, so the test holds however many
    // presents a menu takes.
    const int drawn = display.presents();
    for (const Key k : strayKeys) keys.push(k);
    keys.push(ch(U'2'));
    // Each full entry draws; the stray keys add nothing beyond the one entry's drawing.
    EXPECT_EQ(runMainMenu(console, run), ShellScreen::storyScreen);
    EXPECT_EQ(display.presents() - drawn, drawn);
    EXPECT_EQ(keys.waiting(), 0U);
}

TEST_F(Driver, EveryEntryResetsTheWorld) {
    run.world.codePrinted = adventure::flagSet;
    run.world.comicNewsState = adventure::comicNewsPassedOn;
    keys.push(ch(U'1'));
    EXPECT_EQ(runMainMenu(console, run), ShellScreen::chapterOpening);
    // Compares the whole world state, not just the two fields changed above.
    EXPECT_EQ(run.world, adventure::WorldState{});
}

TEST_F(Driver, CreditsLeaveTheSuffixForTheRestOfTheRun) {
    keys.push(ch(U'y'));
    keys.push(ch(U'q'));  // leaves the roll
    keys.push(ch(U'2'));  // the story screen
    keys.push(ch(U'x'));  // leaves it
    keys.push(ch(U'5'));
    runGame(services, run);
    // runGame empties the suffix at its start, so this text can only come from the roll, and it
    // has outlived the story screen and two more menus.
    EXPECT_EQ(run.creditsSuffix, " uudestaan");
    EXPECT_EQ(run.soundSetting, SoundSetting::off);
}

TEST_F(Driver, MenuShowsTheSuffixAfterTheCredits) {
    // Set by hand, so that the menu's row is tested without running the roll.
    run.creditsSuffix = std::string(texts::creditsAgain);
    keys.push(ch(U'5'));
    runMainMenu(console, run);
    expectMenu("3: Tekijät uudestaan", "4: Äänet: POIS PÄÄLTÄ");
}

TEST_F(Driver, FarewellLeavesRowOneOnBlueAndTheRestBlack) {
    keys.push(ch(U'n'));
    keys.push(ch(U'5'));
    runGame(services, run);
    const console::Screen& s = screen();
    EXPECT_EQ(rowText(s, 1),
              "Thanks for playing Korvalantis - Rastavor Nyxheldon - by Vornkel Studios 1998");
    for (int c = 1; c <= 80; ++c) {
        // The three pieces in turn: light red to column 52, light cyan in 53 and 54, yellow from
        // 55 to the edge.
        const int expected = c <= 52 ? 12 : (c <= 54 ? 11 : 14);
        EXPECT_EQ(s.cell(1, c).foreground, expected) << c;
        EXPECT_EQ(s.cell(1, c).background, 1) << c;
    }
    for (int r = 2; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(s.cell(r, c), (console::Cell{U' ', 0, 0, false})) << r << "," << c;
        }
    }
    // The last piece fills row 1 to column 80, and still the cursor ends at the start of row 2,
    // not a row further down.
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.foreground(), 0);
    EXPECT_EQ(s.background(), 0);
}

// The voice as the driver tells it: "prepare" when sound may be wanted soon, "note" for the
// first note after it.
class PreparedVoice final : public tune::Voice {
  public:
    void sound(std::uint64_t /*tick*/, int hertz) override {
        // Rests (0 hertz) are skipped and a run of notes is kept as one entry: prepare, 440, 0,
        // 494 is told as "prepare", "note".
        if (hertz > 0 && (told.empty() || told.back() != "note")) told.emplace_back("note");
    }
    void prepare() override { told.emplace_back("prepare"); }
    std::vector<std::string> told;
};

TEST(DriverSound, TheVoiceIsPreparedWhenSoundIsTurnedOnAndBeforeTheTuneOnly) {
    // Built by hand instead of with the fixture, to put PreparedVoice behind the player. Each
    // object comes after those it is built from, so it is also destroyed before them.
    console::QueuedKeyboard keys;
    testkit::CountingDisplay display;
    console::TextConsole console{display, keys};
    tune::VirtualClock clock;
    PreparedVoice voice;
    tune::TunePlayer player{clock, voice};
    console::NoPacer pacer;
    Services services{console, player, pacer};
    // Sounds on, the credits and the plot (which sound nothing), then the chapter opening.
    for (const char32_t c : U"n43x2x1") {
        // The loop runs over the literal's array, which includes its closing zero; that one is no
        // key.
        if (c != 0) keys.push(ch(c));
    }
    RunState run;
    EXPECT_THROW(runGame(services, run), console::InputEnded);  // at the office's first menu
    // The first "prepare" comes from key 4 and the second from key 1, before the tune's first
    // note. Keys 3 and 2 add none, though the sound is on by then.
    EXPECT_EQ(voice.told, (std::vector<std::string>{"prepare", "prepare", "note"}));
}

TEST(ShellTexts, QuotedPiecesHaveTheirLengths) {
    // 52 + 2 + 26 = 80, the full width of row 1; drawFarewellScreen's columns 53 and 55 rest on
    // the first two lengths.
    EXPECT_EQ(console::utf8Length(texts::farewellThanks), 52U);
    EXPECT_EQ(console::utf8Length(texts::farewellDash), 2U);
    EXPECT_EQ(console::utf8Length(texts::farewellMaker), 26U);
    EXPECT_TRUE(texts::farewellMaker.ends_with("   "));
    EXPECT_LE(console::utf8Length(texts::menuTitle), 71U);  // row 3 from column 10
    EXPECT_EQ(console::utf8Length(texts::creditsAgain), 10U);
}

}  // namespace
}  // namespace shell
