// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/Adventure.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "adventure/CompanyScene.h"
#include "adventure/CompletionScreen.h"
#include "adventure/OfficeScene.h"
#include "tests/support/AdventureTestKit.h"

namespace adventure {
namespace {

using console::Key;
using testing::Game;

// The six menus, each with flags that show every option it has.
struct Menu {
    // Becomes part of the test's name, so it must be unique among the menus and hold only letters,
    // digits and underscores.
    const char* name;
    Scene scene;
    // Sets the starting flags on a fresh WorldState before the game is made.
    std::function<void(WorldState&)> given;
};

// GoogleTest finds this by argument-dependent lookup, so the name and the namespace are fixed.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Menu& menu, std::ostream* out) {  // NOLINT(readability-identifier-naming)
    *out << menu.name;
}

const Menu sixMenus[] = {
    {"Office", Scene::officeFirstVisit, testing::noFlags},
    {"TravelHub", Scene::travelHub, testing::noFlags},
    {"Home", Scene::home, testing::noFlags},
    {"FriendFlat", Scene::friendFlat, testing::noFlags},
    {"Computer", Scene::computer, testing::noFlags},
    {"Company", Scene::company, [](WorldState& w) { w.codePrinted = flagSet; }},
};

class EachMenu : public ::testing::TestWithParam<Menu> {
  protected:
    // Builds a new state on each call, so the two games a test compares start equal and share
    // nothing.
    [[nodiscard]] WorldState start() const {
        WorldState world;
        GetParam().given(world);
        return world;
    }
};

TEST_P(EachMenu, EscLeavesForTheMainMenuAtOnce) {
    // Given no keys, this game stops at the menu's wait; its number of presents is the baseline
    // for the game that gets Esc.
    Game waiting(start());
    waiting.play(GetParam().scene);
    Game left(start());
    EXPECT_EQ(left.play(GetParam().scene, "\x1b"), AdventureEnd::mainMenu);
    // Nothing is drawn on the way out: the MainMenu draws its own screen.
    EXPECT_EQ(left.display.presents(), waiting.display.presents());
}

// Keys the menu does not take are consumed without a sign: no cell changes, nothing is drawn.
TEST_P(EachMenu, UnknownKeysChangeNothing) {
    Game waiting(start());
    waiting.play(GetParam().scene);
    // One list serves all six menus, so its digits begin above 5, the highest option a menu
    // offers.
    const std::vector<Key> unknown = {
        Key::character(U'6'), Key::character(U'7'), Key::character(U'8'), Key::character(U'9'),
        Key::character(U'0'), Key::character(U'a'), Key::character(U'Y'), Key::character(U' '),
        Key::character(U'ä'), console::enterKey,    Key::character(3),    Key::character(8),
        Key::extended(72),    Key::extended(59),    Key::extended(83),
    };
    Game ignoring(start());
    // No value means the keys ran out with the game still in progress.
    EXPECT_FALSE(ignoring.play(GetParam().scene, unknown).has_value());
    // Counted besides the cells, because a redraw of the same menu would leave every cell equal
    // and still be a redraw.
    EXPECT_EQ(ignoring.display.presents(), waiting.display.presents());
    EXPECT_TRUE(testing::sameCells(ignoring.screen(), waiting.screen()));
    EXPECT_EQ(testing::flagsText(ignoring.world), testing::flagsText(waiting.world));
    // Still polling: Esc is taken at once.
    ignoring.keyboard.push(console::escKey);
    EXPECT_EQ(ignoring.play(GetParam().scene), AdventureEnd::mainMenu);
}

INSTANTIATE_TEST_SUITE_P(SixMenus, EachMenu, ::testing::ValuesIn(sixMenus),
                         [](const auto& param) { return std::string(param.param.name); });

// "5" at the computer without the window is a key of the table under a false condition: ignored.
TEST(ComputerFive, WithTheWindowShutIsIgnoredWithoutRedraw) {
    // Neither flag opens the window alone: the starts have no flag, only codeDelivered and only
    // fileSabotaged. ShortestGame reaches option 5 with both set.
    for (const auto& given : std::vector<std::function<void(WorldState&)>>{
             testing::noFlags, [](WorldState& w) { w.codeDelivered = flagSet; },
             [](WorldState& w) { w.fileSabotaged = flagSet; }}) {
        WorldState start;
        given(start);
        Game waiting(start);
        waiting.play(Scene::computer);
        Game pressed(start);
        pressed.play(Scene::computer, "5");
        EXPECT_EQ(pressed.display.presents(), waiting.display.presents());
        EXPECT_EQ(testing::flagsText(pressed.world), testing::flagsText(waiting.world));
    }
}

// In an acknowledgement wait Esc only acknowledges, and the named next scene follows.
TEST(AcknowledgementWait, EscAcknowledgesAndTheGameGoesOn) {
    // The keys bring the game to a wait and answer it with Esc; row and shows then name a line of
    // the scene that must follow.
    struct Case {
        Scene start;
        std::function<void(WorldState&)> given;
        std::string keys;
        int row;
        std::string shows;
    };
    // The phone booth sends Esc alone, because with the booth open its scene reaches the wait
    // without a menu choice. The other rows first pick an option by its digit.
    const Case cases[] = {
        {Scene::office, testing::noFlags, "1\x1b", 6, std::string(office::laterVisitPassage[1])},
        {Scene::home, testing::noFlags, "3\x1b", 7, "1: Nuku itsesi virkeäksi"},
        {Scene::phoneBooth, [](WorldState& w) { w.phoneBoothOpen = flagSet; }, "\x1b", 5,
         "Minne käy matkamme?"},
        {Scene::friendFlat, testing::noFlags, "2\x1b", 10, "1: Herätä aivokuollut ikiunestaan"},
        {Scene::computer, testing::noFlags, "3\x1b", 5, "Valitsepa nyt mitä teet;"},
        {Scene::company, testing::noFlags, "2\x1b", 10, "1: Anna ZEZUV 5:sen koodi johtajalle"},
    };
    for (const Case& c : cases) {
        WorldState start;
        c.given(start);
        Game game(start);
        // Had Esc been taken as a menu's Esc, the game would have ended with mainMenu and a value
        // would be here.
        EXPECT_FALSE(game.play(c.start, c.keys).has_value()) << c.shows;
        EXPECT_EQ(game.row(c.row), c.shows);
    }
}

// A keyboard that checks the screen each time the game waits, before handing out the next key.
class CheckpointKeyboard final : public console::Keyboard {
  public:
    using Check = std::function<void()>;
    // Queues the typed keys first and the check after them, as a step with an empty key. The check
    // therefore runs when the game asks for its next key, once it has dealt with these. An empty
    // text queues the check alone.
    void then(std::string_view typed, Check check = {}) {
        for (const Key key : testing::keysOf(typed)) steps_.push_back({key, {}});
        if (check) steps_.push_back({Key{}, std::move(check)});
    }
    // Shares wait's steps, so checks run whichever way the game asks, and a poll never reports
    // that no key is there.
    Key poll() override { return wait(); }
    Key wait() override {
        // Runs every check standing before the next key. A check must not call then(): growing the
        // vector could move the step whose function is still running.
        while (!steps_.empty() && steps_.front().key.empty()) {
            steps_.front().check();
            steps_.erase(steps_.begin());
            ++checksRun;
        }
        // A game that asks for more keys than the script holds ends with an exception instead of
        // reading an empty vector.
        if (steps_.empty()) throw console::InputEnded();
        const Key key = steps_.front().key;
        steps_.erase(steps_.begin());
        return key;
    }
    // Lets the test prove that no check was skipped, since a check that never runs cannot fail.
    int checksRun = 0;

  private:
    struct Step {
        Key key;
        Check check;
    };
    std::vector<Step> steps_;
};

// The shortest complete game, from the office's first visit to the farewell, with a check at
// every milestone. "x" is any key that answers an acknowledgement wait.
TEST(ShortestGame, RunsFromTheFirstVisitToTheFarewell) {
    testing::CountingDisplay display;
    CheckpointKeyboard keys;
    console::TextConsole console(display, keys);
    console::NoPacer pacer;
    WorldState world;

    // Reads the screen when called, not when the script is written, so each check sees what is
    // shown at its own milestone.
    const auto row = [&console](int r) { return testing::visibleRow(console.screen(), r); };
    // The returned check copies r and text, because it runs long after this call's arguments are
    // gone.
    const auto at = [&row](int r, const std::string& text) {
        return [&row, r, text] { EXPECT_EQ(row(r), text); };
    };
    const std::string hubHeading = "Minne käy matkamme?";

    // With no keys typed, this check runs at the game's first request for a key, before the "3"
    // below is handed out.
    keys.then("", at(6, std::string(office::firstVisitPassage[1])));
    keys.then("3", at(5, hubHeading));
    keys.then("1", at(7, "1: Nuku itsesi virkeäksi"));
    keys.then("2", [&] { EXPECT_EQ(world.comicNewsKnown, flagSet); });
    keys.then("x4", at(8, " 3: Jorkille"));
    keys.then("3", at(13, "4: Kerro tiburille että uusin Akkari on ilmestynyt"));
    keys.then("4", [&] { EXPECT_EQ(world.comicNewsState, comicNewsPassedOn); });
    keys.then("x", [&] {
        EXPECT_EQ(row(5), "Valitsepa nyt mitä teet;");
        EXPECT_EQ(world.computerFree, flagSet);
    });
    keys.then("2", at(5, "Printtaat ZEZUV5.BAS:in paperille."));
    keys.then("x4", at(10, " 5: Oy TekstiSeikkailu AB:lle"));
    keys.then("5", at(10, "1: Anna ZEZUV 5:sen koodi johtajalle"));
    // The file is still intact, so the three lines of the delivery end on row 7 and an empty row 8
    // shows that no reward was drawn.
    keys.then("1", [&] {
        EXPECT_EQ(world.codeDelivered, flagSet);
        EXPECT_EQ(row(8), "");
    });
    keys.then("x3", at(5, hubHeading));
    keys.then("3", at(7, "1: Sabotoi ZEZUV 5:sta"));
    keys.then("1", [&] { EXPECT_EQ(world.fileSabotaged, flagSet); });
    keys.then("x", at(11, "5: Karkaa ikkunasta"));
    // Escaping through the window takes the delivery back, and the second visit to the company
    // below delivers again, now with the file sabotaged.
    keys.then("5", [&] {
        EXPECT_EQ(row(5), hubHeading);
        EXPECT_EQ(world.codeDelivered, flagClear);
    });
    keys.then("5", at(10, "1: Anna ZEZUV 5:sen koodi johtajalle"));
    // The delivery fills rows 5 to 7 and the reward rows 8 and 9, so row 9 holds the reward's
    // second line.
    keys.then("1", at(9, std::string(company::rewardPassage[1])));
    keys.then("x", at(5, std::string(completion::firstLine)));
    // Answers the completion screen. It has no check, as the game asks for no key afterwards.
    keys.then("x");

    EXPECT_EQ(playAdventure(console, pacer, world), AdventureEnd::farewell);
    // One for each then() above that has a check, which is all but the last. Adding or removing a
    // milestone changes this number.
    EXPECT_EQ(keys.checksRun, 20);
    EXPECT_EQ(world.fileSabotaged, flagSet);
    EXPECT_EQ(world.codePrinted, flagSet);
}

}  // namespace
}  // namespace adventure
