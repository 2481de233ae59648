// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "transcript/Transcript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleWatcher.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"

namespace transcript {
namespace {

using Lines = std::vector<std::string>;

// What each wait of a console script said.
class Recorder final : public console::ConsoleWatcher {
  public:
    void changed(const console::Screen& screen) override { transcript_.changed(screen); }
    void waiting(const console::Screen& screen) override {
        said.push_back(transcript_.takeNewLines(screen));
    }
    std::vector<Lines> said;

  private:
    Transcript transcript_;
};

struct RuleCase {
    const char* name;
    std::function<void(console::TextConsole&)> script;  // restBegins() is the wait
    std::vector<Lines> said;
};

void at(console::TextConsole& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.printInline(text);
}

void blockColumn(console::TextConsole& console, int column) {
    for (int row = 1; row <= 24; ++row) at(console, row, column, "█");
}

const RuleCase ruleCases[] = {
    {"reading order: top to bottom, left to right, blanks around a line dropped",
     [](console::TextConsole& c) {
         at(c, 12, 30, "kolmas");
         at(c, 3, 1, "ensimmäinen");
         at(c, 5, 70, "toinen");
         c.restBegins();
     },
     {{"ensimmäinen", "toinen", "kolmas"}}},
    {"pieces placed apart on one row are one line with one space between",
     [](console::TextConsole& c) {
         at(c, 1, 1, "Kiitos");
         at(c, 1, 53, "-");
         at(c, 1, 55, "Tekijä");
         c.restBegins();
     },
     {{"Kiitos - Tekijä"}}},
    {"a wait with nothing new says nothing; a screen of nothing but blanks neither",
     [](console::TextConsole& c) {
         c.restBegins();
         c.printLine("   ");
         c.restBegins();
     },
     {{}, {}}},
    {"block glyphs are no text: a wipe's column, bars, block letters beside their title",
     [](console::TextConsole& c) {
         blockColumn(c, 1);
         c.restBegins();
         at(c, 10, 1, "█▀▀█ ▄▄ █");
         at(c, 10, 53, "Luku 1");
         at(c, 11, 1, "▀▀▀▀");
         c.restBegins();
     },
     {{}, {"Luku 1"}}},
    {"a line standing unchanged where it stood is not said again, a changed one is",
     [](console::TextConsole& c) {
         at(c, 1, 1, "Otsikko");
         at(c, 3, 1, "Kysymys?");
         c.restBegins();
         at(c, 1, 1, "Otsikko");
         at(c, 3, 1, "Vastaus.");
         c.restBegins();
     },
     {{"Otsikko", "Kysymys?"}, {"Vastaus."}}},
    {"the same text moved along its row has changed place",
     [](console::TextConsole& c) {
         at(c, 10, 29, "Rooli");
         c.restBegins();
         at(c, 10, 28, "Rooli ");
         c.restBegins();
     },
     {{"Rooli"}, {"Rooli"}}},
    {"a colour or a blink is no change",
     [](console::TextConsole& c) {
         at(c, 4, 1, "Vilkkuu");
         c.restBegins();
         c.setColour(28, 1);
         at(c, 4, 1, "Vilkkuu");
         c.restBegins();
     },
     {{"Vilkkuu"}, {}}},
    {"a cleared screen begins a paragraph; the first words have none before them",
     [](console::TextConsole& c) {
         c.clearScreen();
         c.printLine("Ensin");
         c.restBegins();
         c.clearScreen();
         c.printLine("Sitten");
         c.restBegins();
     },
     {{"Ensin"}, {"", "Sitten"}}},
    {"a wiped screen is cleared too, though the line that stands comes back unsaid",
     [](console::TextConsole& c) {
         at(c, 1, 1, "Otsikko");
         at(c, 3, 1, "Toimisto");
         c.restBegins();
         for (int column = 1; column <= 80; ++column) blockColumn(c, column);
         at(c, 1, 1, "Otsikko");
         at(c, 3, 1, "Koti");
         c.restBegins();
     },
     {{"Otsikko", "Toimisto"}, {"", "Koti"}}},
    {"a cleared screen is a new one: what it shows again where it stood is said again",
     [](console::TextConsole& c) {
         c.printLine("Rooli");
         c.printLine("Nimi");
         c.restBegins();
         c.clearScreen();
         c.printLine("Toinen rooli");
         c.printLine("Nimi");
         c.restBegins();
     },
     {{"Rooli", "Nimi"}, {"", "Toinen rooli", "Nimi"}}},
    {"a wipe that brings back nothing new says nothing, not even the paragraph",
     [](console::TextConsole& c) {
         c.printLine("Sama");
         c.restBegins();
         blockColumn(c, 1);
         at(c, 1, 1, "Sama");
         c.restBegins();
         at(c, 2, 1, "Uusi");
         c.restBegins();
     },
     {{"Sama"}, {}, {"Uusi"}}},
    {"a line emptied in place says nothing",
     [](console::TextConsole& c) {
         at(c, 6, 1, "Pois");
         c.restBegins();
         at(c, 6, 1, "    ");
         c.restBegins();
     },
     {{"Pois"}, {}}},
    {"control characters are no text: nothing said can be an escape",
     [](console::TextConsole& c) {
         at(c, 2, 1, "\x1b[31mpuna\x07");
         c.restBegins();
     },
     {{"[31mpuna"}}},
    {"only a wait says: text drawn and overdrawn in between was never shown long",
     [](console::TextConsole& c) {
         at(c, 10, 54, "Ohi");
         at(c, 10, 54, "   ");
         c.restBegins();
     },
     {{}}},
};

TEST(Transcript, FollowsItsRules) {
    for (const RuleCase& rule : ruleCases) {
        console::NullDisplay display;
        console::QueuedKeyboard keyboard;
        console::TextConsole console(display, keyboard);
        Recorder recorder;
        console.watch(&recorder);
        rule.script(console);
        EXPECT_EQ(recorder.said, rule.said) << rule.name;
    }
}

// A key wait is a wait: the question is said before the game reads the answer.
TEST(Transcript, KeyWaitsAreWaits) {
    console::NullDisplay display;
    console::QueuedKeyboard keyboard{console::Key::character(U'y')};
    console::TextConsole console(display, keyboard);
    Recorder recorder;
    console.watch(&recorder);
    console.printLine("Kysymys? K/E");
    EXPECT_EQ(console.readKey(), console::Key::character(U'y'));
    console.printLine("Paina jotain");
    EXPECT_THROW(console.waitAnyKey(), console::InputEnded);
    EXPECT_EQ(recorder.said, (std::vector<Lines>{{"Kysymys? K/E"}, {"Paina jotain"}}));
    // A poll is no wait: the credits roll polls between its frames.
    console.printLine("Liukuu");
    EXPECT_TRUE(console.pollKey().empty());
    EXPECT_EQ(recorder.said.size(), 2U);
}

}  // namespace
}  // namespace transcript
