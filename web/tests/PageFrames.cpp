// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// What the page's tests compare the browser with, from the same code on a headless console:
//   page_frames SCREEN   the painter's frame of a screen reached by keys, as 640x400 RGBA
//                        pixels in the CGA colours, in the shown blink phase and then the
//                        hidden one (2,048,000 bytes); SCREEN is intro, menu, card, office or
//                        farewell
//   page_frames tune     the title tune as it must be heard, written out by hand: the tick
//                        rate, the native voice's level (of full scale), the tune's length in
//                        ticks, then "note DIVISOR START TICKS" for each note
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <span>
#include <string_view>

#include "console/CellPainter.h"
#include "console/Keyboard.h"
#include "console/Palette.h"
#include "language/Languages.h"
#include "shell/GameDriver.h"
#include "shell/RunState.h"
#include "tests/support/CountingDisplay.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TitleTuneScore.h"
#include "tune/SquareWave.h"
#include "tune/TickTime.h"

namespace {

// The keys that lead from the start to each screen; the game then waits for a key that is not
// there, or has ended (the farewell).
const std::map<std::string_view, std::string_view> screens = {
    {"intro", ""}, {"menu", "n"}, {"card", "n1"}, {"office", "n1x"}, {"farewell", "n5"},
};

int printFrames(std::string_view keys, std::string_view language) {
    testkit::HeadlessGame<testkit::CountingDisplay> game;
    game.services.translation = language::translationInto(language);
    for (const char key : keys) game.keys.push(console::Key::character(static_cast<char32_t>(key)));
    shell::RunState run;
    try {
        shell::runGame(game.services, run);
    } catch (const console::InputEnded&) {
        // The screen the keys lead to.
    }
    for (const console::BlinkPhase phase :
         {console::BlinkPhase::shown, console::BlinkPhase::hidden}) {
        console::IndexedFrame frame;
        console::paintScreen(frame, game.console.screen(), phase);
        for (const std::uint8_t pixel : frame.pixels) {
            const console::Rgb& rgb = console::cgaPalette[pixel];
            std::cout << static_cast<char>(rgb.red) << static_cast<char>(rgb.green)
                      << static_cast<char>(rgb.blue) << static_cast<char>(255);
        }
    }
    return 0;
}

int printTune() {
    std::cout << std::setprecision(17) << "ticks-per-second " << tune::ticksPerSecond << '\n'
              << "level " << tune::WaveFormat{}.amplitude / 32768.0 << '\n'
              << "length " << testkit::titleTuneTicks << '\n';
    for (const testkit::ScoredNote& note : testkit::titleTuneScore) {
        std::cout << "note " << note.divisor << ' ' << note.start << ' ' << note.ticks << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    std::string_view what = args.size() == 2 ? args[1] : "";
    if (what == "tune") return printTune();
    // "en/card": the screen in that language; the game's own language without one.
    std::string_view language = language::sourceLanguage;
    if (const std::size_t slash = what.find('/'); slash != std::string_view::npos) {
        language = what.substr(0, slash);
        what.remove_prefix(slash + 1);
    }
    if (const auto screen = screens.find(what); screen != screens.end()) {
        return printFrames(screen->second, language);
    }
    std::cerr << "usage: page_frames [LANGUAGE/]intro|menu|card|office|farewell|tune\n";
    return 2;
}
