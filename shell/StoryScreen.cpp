// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/StoryScreen.h"

#include "console/Colours.h"
#include "shell/StoryTexts.h"

namespace shell {

namespace {

using console::colour::grey;
using console::colour::lightGreen;
using console::colour::lightRed;

// Draws the heading, the plot lines and the prompt at fixed places on a cleared screen, then holds
// them there until a key is taken.
constexpr int headingRow = 5;
constexpr int headingColumn = 15;
constexpr int firstLineRow = 8;
constexpr int lineColumn = 5;
constexpr int promptRow = 16;
constexpr int promptColumn = 10;

}  // namespace

void runStoryScreen(console::TextConsole& console, const language::Translation& translate) {
    console.setColour(lightRed);
    console.clearScreen();
    console.locate(headingRow, headingColumn);
    console.printLine(translate(texts::storyHeading));

    console.setColour(lightGreen);
    // Seven lines fill rows 8 to 14 and leave row 15 blank above the prompt. Nothing here limits
    // the count: a ninth line would land on row 16, where the prompt is printed.
    int row = firstLineRow;
    for (const std::string_view line : translate.lines(texts::storyLines)) {
        console.locate(row++, lineColumn);
        console.printLine(line);
    }

    console.setColour(grey);
    console.locate(promptRow, promptColumn);
    console.printLine(translate(texts::storyPrompt));
    console.waitAnyKey();
}

}  // namespace shell
