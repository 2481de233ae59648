// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Plays the real game in an 80x25 pseudo-terminal, stops at each of its main screens and saves
// what the terminal shows there as a PNG, painted as the game's window paints it:
//   screenshots GAME OUTPUT_FOLDER
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "adventure/OfficeScene.h"
#include "adventure/TravelHub.h"
#include "console/Colours.h"
#include "console/Utf8.h"
#include "docs/tools/ScreenPicture.h"
#include "frame/HeaderBar.h"
#include "pictures/PngFile.h"
#include "shell/ChapterTexts.h"
#include "shell/CreditsTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"

namespace {

using e2e::PtySession;
using e2e::VtermScreen;
using namespace std::chrono_literals;

// The scale the window opens at on a desktop of common size.
constexpr int pictureScale = 2;

// A screen that waits for a key sends nothing more; this long without output means it is done.
constexpr std::chrono::milliseconds quietTime = 300ms;

int length(std::string_view text) {
    return static_cast<int>(console::utf8Length(text));
}

bool shows(const VtermScreen& s, int row, int column, std::string_view text) {
    return s.cellsText(row, column, length(text)) == text;
}

// The first column of `row` where the whole of `text` stands.
std::optional<int> columnOf(const VtermScreen& s, int row, std::string_view text) {
    for (int column = 1; column + length(text) - 1 <= s.columns(); ++column) {
        if (shows(s, row, column, text)) return column;
    }
    return std::nullopt;
}

bool introQuestion(const VtermScreen& s) {
    return shows(s, 10, 1, shell::texts::introQuestion);
}

bool titleMenu(const VtermScreen& s) {
    return shows(s, 3, 10, shell::texts::menuTitle) && shows(s, 10, 20, shell::texts::menuQuit);
}

bool welcomeBanner(const VtermScreen& s) {
    return shows(s, 10, 20, shell::texts::welcomeGreeting);
}

bool chapterCard(const VtermScreen& s) {
    // The title is printed in black first, then again in yellow over it.
    return shows(s, 12, 1, shell::texts::chapterCardLines.back()) &&
           shows(s, 10, 53, shell::texts::chapterTitle) &&
           s.cell(10, 53).foreground == console::colour::yellow;
}

bool headerBar(const VtermScreen& s) {
    return shows(s, 1, frame::headerTitle.column, frame::headerTitle.text);
}

bool office(const VtermScreen& s) {
    namespace office = adventure::office;
    return headerBar(s) && shows(s, 5, 1, office::firstVisitPassage[0]) &&
           shows(s, 10, 1, office::leaveOption);
}

bool officeSearched(const VtermScreen& s) {
    return headerBar(s) && shows(s, 7, 1, adventure::office::searchPassage.back());
}

bool travelHub(const VtermScreen& s) {
    namespace hub = adventure::travelHub;
    return headerBar(s) && shows(s, 5, 1, hub::heading) && shows(s, 9, 2, hub::phoneBoothOption);
}

// The first credit's role and name sliding towards each other, both whole: the frame is drawn
// completely (a frame erases the role before it moves the name), and it is in mid-slide.
bool creditsMidSlide(const VtermScreen& s) {
    const shell::texts::CreditRow& credit = shell::texts::creditRows.front();
    const std::optional<int> role = columnOf(s, 10, credit.role);
    const std::optional<int> name = columnOf(s, 11, credit.name);
    return shows(s, 4, 10, shell::texts::creditsTitle) && role && name && *role >= 38 &&
           *role <= 44 && *name < *role;
}

enum class Settle { quiet, no };

// One stop of the tour: keys typed, the screen waited for, and the picture taken there, if any.
struct Stop {
    std::string_view keys;
    std::string_view screen;
    bool (*reached)(const VtermScreen&);
    Settle settle;
    std::string_view picture;
};

// Sounds stay off, so the chapter card waits for a key instead of playing the tune.
constexpr Stop tour[] = {
    {"", "the intro question", introQuestion, Settle::quiet, ""},
    {"n", "the title menu", titleMenu, Settle::quiet, "title-menu"},
    {"1", "the welcome banner", welcomeBanner, Settle::quiet, "welcome-banner"},
    {"", "the chapter card", chapterCard, Settle::quiet, "chapter-card"},
    {"x", "the office", office, Settle::quiet, "office-scene"},
    {"1", "the office searched", officeSearched, Settle::quiet, ""},
    {"x", "the office again", office, Settle::quiet, ""},
    {"3", "the travel hub", travelHub, Settle::quiet, "travel-hub"},
    {"\x1b", "the title menu", titleMenu, Settle::quiet, ""},
    // The roll never rests: the picture is of the first complete frame in mid-slide.
    {"3", "the credits roll in mid-slide", creditsMidSlide, Settle::no, "credits-roll"},
    {"x", "the title menu", titleMenu, Settle::quiet, ""},
};

// Waits until the game has sent nothing for a while; false if it ended or never went quiet.
bool settle(PtySession& game) {
    const auto deadline = std::chrono::steady_clock::now() + e2e::patience;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::size_t sent = game.output().size();
        const bool more = game.waitUntil(
            [&](const VtermScreen& /*screen*/) { return game.output().size() != sent; }, quietTime);
        if (!more) return game.output().size() == sent;
    }
    return false;
}

int fail(const PtySession& game, const std::string& what) {
    std::fprintf(stderr, "screenshots: %s\n%s", what.c_str(), game.screen().dump().c_str());
    return EXIT_FAILURE;
}

int run(const std::string& gamePath, const std::string& folder) {
    PtySession game(gamePath);
    for (const Stop& stop : tour) {
        game.send(stop.keys);
        if (!game.waitUntil(stop.reached)) {
            return fail(game, "gave up waiting for " + std::string(stop.screen));
        }
        if (stop.settle == Settle::quiet && !settle(game)) {
            return fail(game, std::string(stop.screen) + " did not come to rest");
        }
        if (stop.picture.empty()) continue;
        const std::string path = folder + "/" + std::string(stop.picture) + ".png";
        pictures::writePng(pictures::paintScreen(game.screen(), pictureScale), path);
        std::printf("%s\n", path.c_str());
    }
    game.send("5");  // the farewell
    const std::optional<e2e::Ending> ending = game.waitForExit();
    if (!ending) return fail(game, "the game did not end after its farewell");
    if (ending->exitCode() != 0) return fail(game, "the game ended with " + ending->describe());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots GAME OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        return run(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screenshots: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
