// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/ChapterOpening.h"

#include <string>
#include <string_view>

#include "console/Colours.h"
#include "frame/Sweep.h"
#include "shell/ChapterTexts.h"
#include "tune/TitleTune.h"

namespace shell {

namespace {

using console::TextConsole;

using console::colour::black;
using console::colour::blue;
using console::colour::green;
using console::colour::yellow;

// The banner's sweeps are the scene wipe's, over columns 1 to 79 only: column 80 and rows 24
// and 25 stay as they were.
constexpr int sweepLastColumn = console::screenColumns - 1;

constexpr int greetingRow = 10;
constexpr int greetingColumn = 20;
constexpr int cardFirstRow = 8;
constexpr int cardTitleRow = 10;
constexpr int cardTitleColumn = 53;

// Silent rests: on an idle player the first returns at once, so the greeting stays for two whole
// notes; the short last one runs out during the green sweep.
constexpr std::string_view bannerRests[] = {"p1", "p1", "p55"};

void runWelcomeBanner(Services& services) {
    TextConsole& console = services.console;
    frame::sweepColumns(console, services.pacer, blue, 1, sweepLastColumn);
    frame::sweepColumns(console, services.pacer, black, 1, 1);
    console.setColour(yellow, blue);
    console.locate(greetingRow, greetingColumn);
    console.printLine(texts::welcomeGreeting);
    for (const std::string_view rest : bannerRests) services.player.playNotation(rest);
    frame::sweepColumns(console, services.pacer, green, 1, sweepLastColumn);
}

void drawChapterCard(TextConsole& console) {
    console.setColour(black, green);
    console.clearScreen();
    console.locate(cardFirstRow);
    for (const std::string_view line : texts::chapterCardLines) console.printLine(line);
    // The title was printed in black with its line; this lays the yellow copy exactly over it.
    console.setColour(yellow);
    console.locate(cardTitleRow, cardTitleColumn);
    console.printLine(texts::chapterTitle);
    console.pictureOf(
        cardFirstRow, cardFirstRow + static_cast<int>(texts::chapterCardLines.size()) - 1,
        std::string(texts::chapterCardLetters) + " " + std::string(texts::chapterTitle));
}

}  // namespace

void runChapterOpening(Services& services, SoundSetting soundSetting) {
    runWelcomeBanner(services);
    drawChapterCard(services.console);
    if (soundSetting == SoundSetting::on) {
        services.player.playNotation(tune::titleTuneFirst);
        services.player.playNotation(tune::titleTuneSecond);
    } else {
        services.console.waitAnyKey();
    }
    services.console.setColour(black, black);
    services.console.clearScreen();
}

}  // namespace shell
