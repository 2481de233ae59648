// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/StoryLines.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Colours.h"

namespace web {
namespace {

using namespace console::colour;

struct Piece {
    int row;
    int column;
    int colour;
    std::string_view text;
};

console::Screen screenOf(std::initializer_list<Piece> pieces) {
    console::Screen screen;
    for (const Piece& piece : pieces) {
        screen.setForeground(piece.colour);
        screen.moveTo(piece.row, piece.column);
        screen.print(piece.text, console::LineEnd::none);
    }
    return screen;
}

// Each line takes the colour of the row it begins on, the first of rows alike; one the screen
// does not show (or no longer shows) keeps the console's white. An empty line stays a new screen.
TEST(StoryLines, EachLineInTheColourItBeginsInOnTheScreen) {
    const auto screen = screenOf({{1, 1, lightCyan, "█████"},
                                  {1, 8, white, "Minne käy matkamme?"},
                                  {5, 3, yellow, "1: Home, sweet home.."},
                                  {6, 3, yellow, "2: Poliisille"},
                                  {8, 1, lightGreen, "Saavut   kotiisi."},
                                  {9, 1, lightGreen, "Yksiösi on sotkuinen"}});
    const std::vector<StoryLine> expected = {
        {},
        {"Minne käy matkamme?", white, false},
        {"1: Home, sweet home..", yellow, true},
        {"2: Poliisille", yellow, false},
        // Wrapped rows joined into one paragraph begin where its first row does.
        {"Saavut kotiisi. Yksiösi on sotkuinen", lightGreen, false},
        {"Paina jotain näppäintä", white, false},
    };
    EXPECT_EQ(storyLines("\nMinne käy matkamme?\n1: Home, sweet home..\n2: Poliisille\n"
                         "Saavut kotiisi. Yksiösi on sotkuinen\nPaina jotain näppäintä\n",
                         screen),
              expected);
}

TEST(StoryLines, TheGamesEnglishTextsAreEnglish) {
    const std::pair<std::string_view, bool> cases[] = {
        {"Wanna see/hear the intro? Y/N", true},
        {"WELCOME TO KORVALANTIS - RASTAVOR NYXHELDON", true},
        // The farewell's pieces read as one line.
        {"Thanks for playing Korvalantis - Rastavor Nyxheldon - by Vornkel Studios 1998", true},
        {"4: Somewhere else", true},
        {"1: Home, sweet home..", true},
        {"1: Peliin!", false},
        {"Korvalantis - Rastavor Nyxheldon * Vornkel Studios 1998", false},
        {"Thanks", false},
        {"", false},
    };
    for (const auto& [line, english] : cases) EXPECT_EQ(isEnglish(line), english) << line;
}

}  // namespace
}  // namespace web
