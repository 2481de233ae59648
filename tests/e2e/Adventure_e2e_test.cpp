// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The adventure on the built game in an 80x25 pseudo-terminal: the shortest complete game from
// the intro to the farewell, watched key by key and played from a file, and keys typed ahead
// in one burst.
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/CompanyScene.h"
#include "adventure/CompletionScreen.h"
#include "adventure/ComputerScene.h"
#include "adventure/FriendFlatScene.h"
#include "adventure/HomeScene.h"
#include "adventure/OfficeScene.h"
#include "adventure/PhoneBoothScene.h"
#include "adventure/SceneTexts.h"
#include "adventure/TravelHub.h"
#include "console/Utf8.h"
#include "language/Languages.h"
#include "shell/ChapterOpening.h"
#include "shell/ChapterTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/GameProgram.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/ScreenReplay.h"

namespace e2e {
namespace {

using namespace colour;
namespace adv = adventure;

// Where a step shows that the game has taken its keys: a text the screen before did not show
// there.
struct Milestone {
    int row;
    int column;
    std::string_view text;

    // Cell by cell, giving up at the first that differs: replays ask this very often.
    [[nodiscard]] bool shownOn(const VtermScreen& screen) const {
        int c = column;
        for (const char32_t ch : console::utf8Decode(text)) {
            if (screen.cell(row, c++).ch != ch) return false;
        }
        return true;
    }
};

struct Step {
    std::string_view keys;
    Milestone shows;
    // Every cell of the screen, where the step reaches one worth checking whole.
    std::span<const ShownLine> scene = {};
};

constexpr ShownLine hubToCompany[] = {
    {5, 1, adv::travelHub::heading, lightBlue},
    {6, 2, adv::travelHub::homeOption, lightRed},
    {7, 2, adv::travelHub::policeOption, lightRed},
    {8, 2, adv::travelHub::friendOption, lightRed},
    {10, 2, adv::travelHub::companyOption, lightGreen},
};
constexpr ShownLine computerIntact[] = {
    {3, 1, adv::computer::passage[0], lightBlue}, {4, 1, adv::computer::passage[1], lightBlue},
    {5, 1, adv::computer::prompt, lightBlue},     {7, 1, adv::computer::sabotageOption, yellow},
    {8, 1, adv::computer::printOption, yellow},   {9, 1, adv::computer::disksOption, yellow},
    {10, 1, adv::computer::leaveOption, yellow},
};
constexpr ShownLine computerSabotaged[] = {
    {3, 1, adv::computer::passage[0], lightBlue}, {4, 1, adv::computer::passage[1], lightBlue},
    {5, 1, adv::computer::prompt, lightBlue},     {7, 1, adv::computer::restoreOption, yellow},
    {8, 1, adv::computer::printOption, yellow},   {9, 1, adv::computer::disksOption, yellow},
    {10, 1, adv::computer::leaveOption, yellow},  {11, 1, adv::computer::windowOption, yellow},
};
constexpr ShownLine company[] = {
    {5, 1, adv::company::passage[0], lightBlue},   {6, 1, adv::company::passage[1], lightBlue},
    {7, 1, adv::company::passage[2], lightBlue},   {8, 1, adv::company::passage[3], lightBlue},
    {10, 1, adv::company::giveCodeOption, yellow}, {11, 1, adv::company::hintsOption, yellow},
    {12, 1, adv::company::leaveOption, yellow},
};
// The first line blinks: this is its shown phase.
constexpr ShownLine completion[] = {
    {5, 1, adv::completion::firstLine, yellow, blue},
    {7, 1, adv::completion::secondLine, yellow, blue},
};

// The shortest complete game with sounds off, key by key; the last key leaves the completion
// screen for the farewell.
constexpr Step shortestGame[] = {
    {"n", {6, 20, shell::texts::menuPlay}},
    {"1", {10, 53, shell::texts::chapterTitle}},
    {"x", {6, 1, adv::office::firstVisitPassage[1]}, officeFirstVisit},
    {"3", {5, 1, adv::travelHub::heading}},
    {"1", {5, 1, adv::home::passage[0]}},
    {"2", {5, 1, adv::home::comicPassage[0]}},
    {"x", {5, 1, adv::home::passage[0]}},
    {"4", {5, 1, adv::travelHub::heading}},
    {"3", {5, 1, adv::friendFlat::passage[0]}},
    {"4", {5, 1, adv::friendFlat::tellPassage[0]}},
    {"x", {3, 1, adv::computer::passage[0]}, computerIntact},
    {"2", {5, 1, adv::computer::printed}},
    {"x", {3, 1, adv::computer::passage[0]}},
    {"4", {10, 2, adv::travelHub::companyOption}, hubToCompany},
    {"5", {5, 1, adv::company::passage[0]}, company},
    {"1", {5, 1, adv::company::giveCodePassage[0]}},
    {"x", {5, 1, adv::company::passage[0]}},
    {"3", {10, 2, adv::travelHub::companyOption}},
    {"3", {3, 1, adv::computer::passage[0]}},
    {"1", {5, 1, adv::computer::sabotagePassage[0]}},
    {"x", {11, 1, adv::computer::windowOption}, computerSabotaged},
    {"5", {10, 2, adv::travelHub::companyOption}},
    {"5", {5, 1, adv::company::passage[0]}},
    {"1", {8, 1, adv::company::rewardPassage[0]}},
    {"x", {7, 1, adv::completion::secondLine}, completion},
};
constexpr std::string_view farewellKey = "x";

std::string allKeys(std::span<const Step> steps) {
    std::string keys;
    for (const Step& step : steps) keys += step.keys;
    return keys;
}

// The completion's first line blinks yellow on blue: both phases come, the blue stays.
void expectBlinkingFirstLine(PtySession& game) {
    const std::string_view line = adv::completion::firstLine;
    const std::string hidden(static_cast<std::size_t>(length(line)), ' ');
    for (const std::string_view phase :
         {std::string_view(hidden), line, std::string_view(hidden)}) {
        ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) {
            return showsText(s, 5, 1, phase, yellow, blue);
        })) << game.screen().dump();
    }
}

void expectEndsAtTheFarewell(PtySession& game, const termios& before) {
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettingsAs(before, game.settings()));
}

TEST(Adventure, ShortestCompleteGameKeyByKey) {
    PtySession game(gameProgram());
    const termios before = game.initialSettings();
    expectIntro(game);
    for (const Step& step : shortestGame) {
        SCOPED_TRACE(::testing::Message() << "after \"" << step.keys << "\" at row "
                                          << step.shows.row << ": " << step.shows.text);
        game.send(step.keys);
        ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return step.shows.shownOn(s); }))
            << game.screen().dump();
        if (!step.scene.empty()) {
            // A wipe's last strokes and the last lines may still be on their way.
            const Picture picture = scene(step.scene);
            const bool whole =
                game.waitUntil([&](const VtermScreen& s) { return picture.matches(s); });
            EXPECT_TRUE(whole) << picture.shownOn(game.screen()).message();
        }
    }
    expectBlinkingFirstLine(game);
    game.send(farewellKey);
    expectEndsAtTheFarewell(game, before);
}

// The same keys from a file, as fast as the game reads them: the recorded screen still passes
// through every step in order.
TEST(Adventure, ShortestCompleteGameFromAFile) {
    TempFile keys(allKeys(shortestGame) + std::string(farewellKey));
    SpawnOptions options;
    options.inputFile = keys.path();
    PtySession game(gameProgram(), options);
    const termios before = game.initialSettings();
    expectEndsAtTheFarewell(game, before);

    ScreenReplay replay(game.output());
    for (const Step& step : shortestGame) {
        const bool reached =
            replay.reach([&](const VtermScreen& s) { return step.shows.shownOn(s); });
        ASSERT_TRUE(reached) << "never showed \"" << step.shows.text << "\" at row "
                             << step.shows.row << " after \"" << step.keys << "\"\n"
                             << replay.screen().dump();
    }
}

// Fifteen keys typed while the welcome banner rests: the chapter card takes the first, the
// office and what follows it the rest, each key's screen in its turn. A lost or swapped key
// would leave a later screen out.
TEST(Adventure, FifteenKeysTypedDuringARestAllArriveInOrder) {
    constexpr Step burst[] = {
        {"x", {6, 1, adv::office::firstVisitPassage[1]}},
        {"1", {5, 1, adv::office::searchPassage[0]}},
        {"x", {6, 1, adv::office::laterVisitPassage[1]}},
        {"2", {5, 1, adv::office::paperwork}},
        {"x", {6, 1, adv::office::laterVisitPassage[1]}},
        {"2", {5, 1, adv::office::paperworkAgain}},
        {"x", {6, 1, adv::office::laterVisitPassage[1]}},
        {"3", {9, 2, adv::travelHub::phoneBoothOption}},
        {"4", {5, 1, adv::phoneBooth::passage[0]}},
        {"x", {5, 1, adv::travelHub::heading}},
        {"1", {5, 1, adv::home::passage[0]}},
        {"3", {5, 1, adv::home::gamesPassage[0]}},
        {"x", {5, 1, adv::home::passage[0]}},
        {"3", {5, 1, adv::home::gamesAgain}},
        {"x", {5, 1, adv::home::passage[0]}},
    };
    const std::string keys = allKeys(burst);
    ASSERT_EQ(keys.size(), 15U);

    PtySession game(gameProgram());
    expectIntro(game);
    game.send("n1");
    ASSERT_TRUE(game.waitForText(10, 20, shell::texts::welcomeGreeting)) << game.screen().dump();
    game.send(keys);

    const ShownLine home[] = {
        {5, 1, adv::home::passage[0], lightBlue}, {6, 1, adv::home::passage[1], lightBlue},
        {7, 1, adv::home::sleepOption, yellow},   {8, 1, adv::home::comicOption, yellow},
        {9, 1, adv::home::gamesOption, yellow},   {10, 1, adv::home::leaveOption, yellow},
    };
    // The last key's screen stays: the home scene again, waiting.
    const Picture homeScene = scene(home);
    ASSERT_TRUE(game.waitUntil([&](const VtermScreen& s) { return homeScene.matches(s); }))
        << homeScene.shownOn(game.screen()).message();
    // The home scene shows three times in the burst, so a slow game may only be at its first.
    // A key sent now is read after all fifteen: once its screen shows, the recording holds theirs.
    game.send("1");
    ASSERT_TRUE(game.waitForText(5, 1, adv::home::slept)) << game.screen().dump();

    ScreenReplay replay(game.output());
    ASSERT_TRUE(replay.reach([](const VtermScreen& s) {
        return s.cellsText(10, 20, length(shell::texts::welcomeGreeting)) ==
               shell::texts::welcomeGreeting;
    }));
    for (const Step& step : burst) {
        const bool reached =
            replay.reach([&](const VtermScreen& s) { return step.shows.shownOn(s); });
        ASSERT_TRUE(reached) << "never showed \"" << step.shows.text << "\" at row "
                             << step.shows.row << " after \"" << step.keys << "\"\n"
                             << replay.screen().dump();
    }
}

// ---- The same games in English ----

const language::Translation english = language::translationInto("en");

// The English of a step's text: a line of its own, or the same line of its passage's English.
Milestone inEnglish(const Milestone& finnish) {
    if (finnish.text == shell::texts::chapterTitle) {
        const shell::ChapterCard card = shell::chapterCard(english);
        return {finnish.row, card.titleColumn, card.title};
    }
    if (english(finnish.text) != finnish.text)
        return {finnish.row, finnish.column, english(finnish.text)};
    for (const adv::SceneText& text : adv::sceneTexts()) {
        for (std::size_t i = 0; i < text.lines.size(); ++i) {
            if (text.lines[i] == finnish.text && text.lines.size() > 1)
                return {finnish.row, finnish.column, english.lines(text.lines).at(i)};
        }
    }
    return finnish;
}

void expectReplayShows(const std::string& output, const std::vector<Milestone>& milestones) {
    ScreenReplay replay(output);
    for (const Milestone& milestone : milestones) {
        const bool reached =
            replay.reach([&](const VtermScreen& s) { return milestone.shownOn(s); });
        ASSERT_TRUE(reached) << "never showed \"" << milestone.text << "\" at row " << milestone.row
                             << "\n"
                             << replay.screen().dump();
    }
}

// The shortest game with an English locale, from a file: every step's English screen in its
// turn, then the farewell.
TEST(Adventure, ShortestCompleteGameInEnglish) {
    TempFile keys(allKeys(shortestGame) + std::string(farewellKey));
    SpawnOptions options;
    options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=en_GB.UTF-8"};
    options.inputFile = keys.path();
    PtySession game(gameProgram(), options);
    const termios before = game.initialSettings();
    expectEndsAtTheFarewell(game, before);
    std::vector<Milestone> milestones;
    for (const Step& step : shortestGame) {
        milestones.push_back(inEnglish(step.shows));
        EXPECT_NE(milestones.back().text, step.shows.text) << "untranslated: " << step.shows.text;
    }
    expectReplayShows(game.output(), milestones);
}

// A long game in English that goes everywhere and tries everything, to the farewell.
TEST(Adventure, LongCompleteGameInEnglish) {
    TempFile keys("n1x1x1x2x2x311x1x2x2x3x3x44x2331x1x2x2x4x3x3x2x2x1x2x4x1x452x1x331x551xx");
    SpawnOptions options;
    options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "LANGUAGE=en",
                           "LANG=fi_FI.UTF-8"};
    options.inputFile = keys.path();
    PtySession game(gameProgram(), options);
    const termios before = game.initialSettings();
    expectEndsAtTheFarewell(game, before);
    expectReplayShows(
        game.output(),
        {inEnglish({6, 20, shell::texts::menuPlay}), inEnglish({5, 1, adv::office::searchedAgain}),
         inEnglish({5, 1, adv::home::gamesAgain}), inEnglish({10, 1, adv::phoneBooth::passage[5]}),
         inEnglish({5, 1, adv::friendFlat::liftedAgain}),
         inEnglish({5, 1, adv::computer::disksAgain}), inEnglish({5, 1, adv::computer::inkOut}),
         inEnglish({5, 1, adv::computer::blockedPassage[0]}),
         inEnglish({9, 1, adv::company::hintsPassage[4]}),
         inEnglish({8, 1, adv::company::rewardPassage[0]}),
         inEnglish({7, 1, adv::completion::secondLine})});
}

}  // namespace
}  // namespace e2e
