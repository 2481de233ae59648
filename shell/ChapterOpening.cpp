// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/ChapterOpening.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "console/Colours.h"
#include "console/Utf8.h"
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
constexpr int cardHeadingColumn = 20;
constexpr int cardTitleGap = 4;

// Silent rests: on an idle player the first returns at once, so the greeting stays for two whole
// notes; the short last one runs out during the green sweep.
constexpr std::string_view bannerRests[] = {"p1", "p1", "p55"};

void runWelcomeBanner(Services& services) {
    TextConsole& console = services.console;
    frame::sweepColumns(console, services.pacer, blue, 1, sweepLastColumn);
    frame::sweepColumns(console, services.pacer, black, 1, 1);
    console.setColour(yellow, blue);
    console.locate(greetingRow, greetingColumn);
    console.printLine(services.translation(texts::welcomeGreeting));
    for (const std::string_view rest : bannerRests) services.player.playNotation(rest);
    frame::sweepColumns(console, services.pacer, green, 1, sweepLastColumn);
}

void drawChapterCard(TextConsole& console, const language::Translation& translate) {
    const ChapterCard card = chapterCard(translate);
    console.setColour(black, green);
    console.clearScreen();
    console.locate(cardFirstRow);
    for (const std::string& line : card.lines) console.printLine(line);
    // The title was printed in black with its line; this lays the yellow copy exactly over it.
    console.setColour(yellow);
    console.locate(cardTitleRow, card.titleColumn);
    console.printLine(card.title);
    console.pictureOf(cardFirstRow, cardFirstRow + static_cast<int>(blockRows) - 1,
                      std::string(card.letters) + " " + std::string(card.title));
}

}  // namespace

ChapterCard chapterCard(const language::Translation& translate) {
    const std::string_view heading = translate(texts::chapterCardLetters);
    ChapterCard card{blockLetters(heading, cardHeadingColumn), heading,
                     translate(texts::chapterTitle),
                     blockLettersEnd(heading, cardHeadingColumn) + cardTitleGap};
    std::string& titleLine = card.lines[cardTitleRow - cardFirstRow];
    const std::size_t used = console::utf8Length(titleLine);
    const auto before = static_cast<std::size_t>(card.titleColumn - 1);
    if (used < before) titleLine.append(before - used, ' ');
    titleLine += card.title;
    return card;
}

void runChapterOpening(Services& services, SoundSetting soundSetting) {
    runWelcomeBanner(services);
    drawChapterCard(services.console, services.translation);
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
