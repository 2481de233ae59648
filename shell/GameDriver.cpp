// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/GameDriver.h"
#include <string_view>

#include "adventure/Adventure.h"
#include "console/Colours.h"
#include "shell/ChapterOpening.h"
#include "shell/CreditsRoll.h"
#include "shell/StoryScreen.h"
#include "shell/Texts.h"

namespace shell {

namespace {

using console::Key;
using console::TextConsole;

using console::colour::black;
using console::colour::blue;
using console::colour::lightCyan;
using console::colour::lightRed;
using console::colour::yellow;

// Runs the game as a loop over screens: runGame holds the current ShellScreen, calls the function
// that serves it, and takes the next screen from its answer, or sets it itself where a screen has
// only one way on. The intro question and the menu draw once and then read keys until one of their
// own comes. What must outlast a screen travels in RunState: the menu flips the sound setting and
// resets the world, and the credits roll leaves its suffix there for later menus. Drawing the
// farewell ends the loop.
void drawMainMenu(TextConsole& console, const RunState& run,
                  const language::Translation& translate) {
    const std::string_view soundLabel =
        translate(run.soundSetting == SoundSetting::on ? texts::soundOn : texts::soundOff);
    // The clear is what lets a shorter label replace a longer one: "PÄÄLLÄ" has 6 cells and "POIS
    // PÄÄLTÄ" 11, so without it five old cells would stay on the row.
    console.clearScreen();
    console.setColour(yellow);
    console.locate(3, 10);
    console.printLine(translate(texts::menuTitle));
    console.setColour(lightRed);
    console.locate(6, 20);
    console.printLine(translate(texts::menuPlay));
    console.locate(7, 20);
    console.printLine(translate(texts::menuPlot));
    console.locate(8, 20);
    // Printed inline so that the suffix goes on along the same row. The suffix brings its own
    // leading space, and while it is empty the row ends with the item's text.
    console.printInline(translate(texts::menuCredits));
    console.printLine(translate(run.creditsSuffix));
    console.locate(9, 20);
    console.printInline(translate(texts::menuSounds));
    console.printLine(soundLabel);
    console.locate(10, 20);
    console.printLine(translate(texts::menuQuit));
}

}  // namespace

// Does not clear the screen; runGame has done so before the call. Other keys, capital Y and N
// among them, are taken and dropped without a redraw.
ShellScreen runIntroQuestion(TextConsole& console, const language::Translation& translate) {
    console.setColour(lightRed);
    console.locate(10);
    console.printLine(translate(texts::introQuestion));
    for (;;) {
        const Key key = console.readKey();
        if (key == Key::character(U'y')) return ShellScreen::creditsRoll;
        if (key == Key::character(U'n')) return ShellScreen::mainMenu;
    }
}

ShellScreen runMainMenu(TextConsole& console, RunState& run,
                        const language::Translation& translate) {
    // Every arrival is a full entry: the game in progress, if any, is abandoned here.
    adventure::resetWorldState(run.world);
    drawMainMenu(console, run, translate);
    for (;;) {
        const Key key = console.readKey();
        if (key == Key::character(U'1')) return ShellScreen::chapterOpening;
        if (key == Key::character(U'2')) return ShellScreen::storyScreen;
        if (key == Key::character(U'3')) return ShellScreen::creditsRoll;
        if (key == Key::character(U'4')) {
            // The toggle leaves through the return value instead of redrawing here: the next entry
            // draws the new label, and runGame gets its chance to prepare the voice in between.
            run.soundSetting =
                run.soundSetting == SoundSetting::on ? SoundSetting::off : SoundSetting::on;
            return ShellScreen::mainMenu;
        }
        if (key == Key::character(U'5')) return ShellScreen::farewell;
    }
}

void drawFarewellScreen(TextConsole& console) {
    // Black on black before the clear, so that the clear fills the screen with it; row 1 is then
    // painted over in three pieces.
    console.setColour(black, black);
    console.clearScreen();
    console.locate(1, 1);
    console.setColour(lightRed, blue);
    console.printLine(texts::farewellThanks);
    // Each printLine moves the cursor off row 1, so each piece needs its own locate. The columns
    // follow from the lengths: 52 cells end at column 52, two more fill 53 and 54, and the last 26
    // run from 55 to 80. A changed text needs changed columns.
    console.locate(1, 53);
    console.setColour(lightCyan, blue);
    console.printLine(texts::farewellDash);
    console.locate(1, 55);
    console.setColour(yellow, blue);
    console.printLine(texts::farewellMaker);
    console.setColour(black, black);
}

namespace {

// The player's long pauses are waits of the game, as its key waits are, for whoever watches
// the console (a transcript says what is on screen there).
class PausesAsWaits {
  public:
    explicit PausesAsWaits(Services& services) : player_(services.player) {
        // The capture binds to the console itself, not to the Services object that names it.
        player_.onLongPause([&console = services.console] { console.restBegins(); });
    }
    // Takes the callback off on every way out of runGame, also when an exception passes through,
    // so that the player does not keep a reference to the console.
    ~PausesAsWaits() { player_.onLongPause({}); }
    // A copy's destructor would take the callback off while the first object still needed it.
    PausesAsWaits(const PausesAsWaits&) = delete;
    PausesAsWaits& operator=(const PausesAsWaits&) = delete;

  private:
    tune::TunePlayer& player_;
};

}  // namespace

// Sets the sound off and empties the suffix whatever `run` held before. A `first` other than the
// main menu leads to the intro question.
void runGame(Services& services, RunState& run, ShellScreen first) {
    const PausesAsWaits pausesAsWaits(services);
    TextConsole& console = services.console;
    console.clearScreen();
    run.soundSetting = SoundSetting::off;
    run.creditsSuffix.clear();

    const language::Translation& translate = services.translation;
    // Only the intro question asks; a page that changes its language starts at the menu.
    ShellScreen screen =
        first == ShellScreen::mainMenu ? first : runIntroQuestion(console, translate);
    for (;;) {
        switch (screen) {
            case ShellScreen::introQuestion:
                screen = runIntroQuestion(console, translate);
                break;
            case ShellScreen::mainMenu:
                screen = runMainMenu(console, run, translate);
                // Sound may be wanted soon: just turned on (the menu comes again), or the chapter
                // opening's tune. The credits, the plot and the farewell sound nothing.
                if (run.soundSetting == SoundSetting::on &&
                    (screen == ShellScreen::mainMenu || screen == ShellScreen::chapterOpening)) {
                    // The menu answers mainMenu only for key 4, so with the sound on that answer
                    // means it was just turned on. Turning it off fails the first test, and
                    // nothing is prepared.
                    services.player.prepareVoice();
                }
                break;
            case ShellScreen::creditsRoll:
                runCreditsRoll(services, run);
                screen = ShellScreen::mainMenu;
                break;
            case ShellScreen::storyScreen:
                runStoryScreen(console, translate);
                screen = ShellScreen::mainMenu;
                break;
            case ShellScreen::chapterOpening:
                runChapterOpening(services, run.soundSetting);
                screen = ShellScreen::adventure;
                break;
            case ShellScreen::adventure:
                screen = adventure::playAdventure(console, services.pacer, run.world, translate) ==
                                 adventure::AdventureEnd::farewell
                             ? ShellScreen::farewell
                             : ShellScreen::mainMenu;
                break;
            case ShellScreen::farewell:
                drawFarewellScreen(console);
                return;
        }
    }
}

}  // namespace shell
