#include "shell/ChapterOpening.h"

#include <chrono>
#include <string_view>

#include "console/Colours.h"
#include "shell/ChapterTexts.h"
#include "tune/TitleTune.h"

namespace shell {

namespace {

using console::TextConsole;

using console::colour::black;
using console::colour::blue;
using console::colour::green;
using console::colour::yellow;

// The sweeps cover columns 1 to 79 of rows 1 to 23; column 80 and rows 24 and 25 stay as they were.
constexpr int sweepLastColumn = 79;
constexpr int sweepLastRow = 23;
constexpr std::string_view fullBlock = "█";

// A column of the sweep takes as long as a column of the scene wipe (its cells cost the same to
// draw), so the banner's sweeps move at the wipe's pace: about 0.14 s across the screen.
constexpr std::chrono::microseconds sweepColumnPause{1800};

constexpr int greetingRow = 10;
constexpr int greetingColumn = 20;
constexpr int cardFirstRow = 8;
constexpr int cardTitleRow = 10;
constexpr int cardTitleColumn = 53;

// Silent rests: on an idle player the first returns at once, so the greeting stays for two whole
// notes; the short last one runs out during the green sweep.
constexpr std::string_view bannerRests[] = {"p1", "p1", "p55"};

void sweepColumns(Services& services, int colour, int firstColumn, int lastColumn) {
    TextConsole& console = services.console;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = 1; row <= sweepLastRow; ++row) {
            console.setColour(colour);
            console.locate(row, column);
            console.printLine(fullBlock);
        }
        services.pacer.pause(sweepColumnPause);
    }
}

void runWelcomeBanner(Services& services) {
    TextConsole& console = services.console;
    sweepColumns(services, blue, 1, sweepLastColumn);
    sweepColumns(services, black, 1, 1);
    console.setColour(yellow, blue);
    console.locate(greetingRow, greetingColumn);
    console.printLine(texts::welcomeGreeting);
    for (const std::string_view rest : bannerRests) services.player.playNotation(rest);
    sweepColumns(services, green, 1, sweepLastColumn);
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
