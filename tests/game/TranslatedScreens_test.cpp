// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Every screen of the game in every language it speaks, painted on the headless console and
// held against the Finnish one: the same rows hold text, nothing lies outside the screen's
// text area, the menus' digits stand where the layout puts them, the header bar is whole, and
// no text is left untranslated.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Utf8.h"
#include "frame/HeaderBar.h"
#include "language/Languages.h"
#include "shell/CreditsTexts.h"
#include "shell/GameDriver.h"
#include "tests/support/AdventureTestKit.h"
#include "tests/support/CountingDisplay.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Where a screen's texts may stand: rows first to last, columns up to lastColumn. The header
// bar's row is checked on its own.
struct Area {
    int firstRow;
    int lastRow;
    int lastColumn;
};
constexpr Area scene{5, 13, 79};
constexpr Area computer{2, 13, 79};

struct ScreenCase {
    const char* name;
    const char* keys;  // from the start of a run; the screen is the one that then waits
    Area area;
    bool headerBar = true;
    bool sameStarts = true;  // every line starts where the Finnish one does
    bool english = false;    // drawn in English, the same in every language
};

// "n" answers the intro question, "1x" starts a game and passes the chapter card; "x" is any
// key for a response.
constexpr const char* fromHub = "n1x3";
constexpr const char* atComputer = "n1x312x434x";      // Jorkki's computer, freed
constexpr const char* codeGiven = "n1x312x434x2x451";  // the boss has the code
const ScreenCase screens[] = {
    {"IntroQuestion", "", {10, 10, 80}, false},
    {"MainMenu", "n", {3, 10, 80}, false},
    {"MainMenuSoundsOn", "n4", {3, 10, 80}, false},
    {"StoryScreen", "n2", {5, 16, 80}, false},
    // Other letters have other shapes: the heading starts at column 20, a half block or not.
    {"ChapterCard", "n1", {8, 12, 80}, false, false},
    {"OfficeFirstVisit", "n1x", scene},
    {"OfficeSearch", "n1x1", scene},
    {"OfficeSearchedAgain", "n1x1x1", scene},
    {"OfficePaperwork", "n1x2", scene},
    {"OfficePaperworkAgain", "n1x2x2", scene},
    {"OfficeLaterVisit", "n1x2x", scene},
    {"TravelHub", fromHub, scene},
    {"TravelHubWithBooth", "n1x1x3", scene},
    {"Home", "n1x31", scene},
    {"HomeSleep", "n1x311", scene},
    {"HomeSleepAgain", "n1x311x1", scene},
    {"HomeComic", "n1x312", scene},
    {"HomeComicAgain", "n1x312x2", scene},
    {"HomeGames", "n1x313", scene},
    {"HomeGamesAgain", "n1x313x3", scene},
    {"PhoneBooth", "n1x1x34", scene},
    {"FriendFlat", "n1x33", scene},
    {"FriendFlatNewsKnown", "n1x312x43", scene},
    {"FriendShout", "n1x331", scene},
    {"FriendShoutAgain", "n1x331x1", scene},
    {"FriendLift", "n1x332", scene},
    {"FriendLiftAgain", "n1x332x2", scene},
    {"FriendTold", "n1x312x434", scene},
    {"Computer", atComputer, computer},
    {"ComputerSabotage", "n1x312x434x1", scene},
    {"ComputerSabotaged", "n1x312x434x1x", computer},
    {"ComputerRestore", "n1x312x434x1x1", scene},
    {"ComputerPrint", "n1x312x434x2", scene},
    {"ComputerPrintInkOut", "n1x312x434x2x2", scene},
    {"ComputerPrintSabotaged", "n1x312x434x1x2", scene},
    {"ComputerDisks", "n1x312x434x3", scene},
    {"ComputerDisksAgain", "n1x312x434x3x3", scene},
    {"ComputerBlocked", "n1x312x434x1x4", scene},
    {"ComputerWindowOpen", "n1x312x434x2x451x33", computer},
    {"TravelHubWithCompany", "n1x312x434x2x4", scene},
    {"Company", "n1x312x434x2x45", scene},
    {"CompanyGiveCode", codeGiven, scene},
    {"CompanyHints", "n1x312x434x2x452", scene},
    {"CompanyReward", "n1x312x434x2x451x331x551", scene},
    {"Completion", "n1x312x434x2x451x331x551x", {5, 7, 79}},
    {"Farewell", "n1x312x434x2x451x331x551xx", {1, 1, 80}, false, true, true},
};

// What a cell shows: a space, and a block in its own background's colour, show nothing.
bool visible(const console::Cell& cell) {
    return cell.ch != U' ' && !(cell.ch == U'█' && cell.foreground == cell.background);
}

std::string shownRow(const console::Screen& screen, int row) {
    std::u32string text;
    for (int column = 1; column <= console::screenColumns; ++column) {
        const console::Cell& cell = screen.cell(row, column);
        text.push_back(visible(cell) ? cell.ch : U' ');
    }
    text.erase(text.find_last_not_of(U' ') + 1);
    std::string utf8;
    for (const char32_t ch : text) console::utf8Append(utf8, ch);
    return utf8;
}

struct Painted {
    console::Screen screen;
    bool ended = false;  // the run reached its end (the farewell)
};

Painted paint(std::string_view keys, const language::Translation& translation) {
    testkit::HeadlessGame<testkit::CountingDisplay> game;
    game.services.translation = translation;
    for (const console::Key key : adventure::testing::keysOf(keys)) game.keys.push(key);
    shell::RunState run;
    bool ended = true;
    try {
        shell::runGame(game.services, run);
    } catch (const console::InputEnded&) {
        ended = false;
    }
    return {game.console.screen(), ended};
}

// The digit, colon and blank of an option line, and where it starts.
std::optional<std::pair<int, std::string>> optionOf(const std::string& row) {
    const std::size_t start = row.find_first_not_of(' ');
    if (start == std::string::npos || row.size() < start + 3) return std::nullopt;
    const std::string head = row.substr(start, 3);
    if (head[0] < '0' || head[0] > '9' || head.substr(1) != ": ") return std::nullopt;
    return std::pair{static_cast<int>(start) + 1, head};
}

class TranslatedScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TranslatedScreen, KeepsTheFinnishLayout) {
    const ScreenCase& c = GetParam();
    const Painted finnish = paint(c.keys, {});
    for (const language::BuiltInCatalogue& builtIn : language::builtInCatalogues()) {
        SCOPED_TRACE(std::string(builtIn.code));
        const language::Translation translation(&builtIn.catalogue);
        const Painted painted = paint(c.keys, translation);
        EXPECT_EQ(painted.ended, finnish.ended);
        for (int row = 1; row <= console::screenRows; ++row) {
            const std::string seen = shownRow(painted.screen, row);
            const std::string original = shownRow(finnish.screen, row);
            SCOPED_TRACE("row " + std::to_string(row) + ": \"" + seen + "\"");
            if (c.headerBar && row == 1) {
                EXPECT_EQ(seen,
                          frame::titleLine.substr(0, frame::titleLine.find_last_not_of(' ') + 1));
                for (int column = 1; column <= console::screenColumns; ++column)
                    EXPECT_EQ(painted.screen.cell(1, column), finnish.screen.cell(1, column));
                continue;
            }
            // The same rows hold text: nothing wrapped onto a row of its own, nothing missing.
            EXPECT_EQ(seen.empty(), original.empty());
            if (seen.empty()) continue;
            EXPECT_GE(row, c.area.firstRow);
            EXPECT_LE(row, c.area.lastRow);
            EXPECT_LE(console::utf8Length(seen), static_cast<std::size_t>(c.area.lastColumn));
            // Each line starts where the Finnish one does, in its colours.
            const std::size_t start = original.find_first_not_of(' ');
            if (c.sameStarts) {
                EXPECT_EQ(seen.find_first_not_of(' '), start);
            }
            const int column = static_cast<int>(start) + 1;
            EXPECT_EQ(painted.screen.cell(row, column).foreground,
                      finnish.screen.cell(row, column).foreground);
            EXPECT_EQ(painted.screen.cell(row, column).background,
                      finnish.screen.cell(row, column).background);
            EXPECT_EQ(optionOf(seen), optionOf(original));
            // A row the translation left as it was is one the catalogue keeps as it is.
            if (c.english) {
                EXPECT_EQ(seen, original);
            } else if (seen == original) {
                const std::string text = seen.substr(seen.find_first_not_of(' '));
                EXPECT_EQ(builtIn.catalogue.find(text), text) << "untranslated";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TranslatedScreen, ::testing::ValuesIn(screens),
                         [](const auto& test) { return std::string(test.param.name); });

// The credits roll slides its lines across the screen: a role must fit its eraser and a name
// must end by column 80 at its farthest place, in every language.
TEST(TranslatedCredits, EveryRowFitsTheRoll) {
    for (const language::BuiltInCatalogue& builtIn : language::builtInCatalogues()) {
        const language::Translation translate(&builtIn.catalogue);
        EXPECT_LE(console::utf8Length(translate(shell::texts::creditsTitle)), 71U);
        for (const shell::texts::CreditRow& row : shell::texts::creditRows) {
            EXPECT_LE(console::utf8Length(translate(row.role)),
                      console::utf8Length(shell::texts::roleEraser))
                << row.role;
            EXPECT_LE(console::utf8Length(translate(row.name)), 25U) << row.name;
        }
    }
}

}  // namespace
