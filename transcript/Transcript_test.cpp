// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "transcript/Transcript.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleWatcher.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "tests/support/SilentPipe.h"
#include "transcript/TranscriptTexts.h"

namespace transcript {
namespace {

using Lines = std::vector<std::string>;

// What each wait of a console script said: its story lines, and its cue.
class Recorder final : public console::ConsoleWatcher {
  public:
    void changed(const console::Screen& screen) override { transcript.changed(screen); }
    void waiting(const console::Screen& screen, console::Wait wait) override {
        // Taking the passage uses up what is new, so the same wait must not ask twice. The test
        // table relies on one call per wait.
        Passage passage = transcript.takePassage(screen, wait);
        // Pushed even when the passage is empty, so that said has one entry per wait and an
        // expected {} stands for a wait that said nothing.
        said.push_back(passage.story);
        // Kept as a view after the passage is gone, so the cue has to refer to text that outlives
        // it, as the constants in TranscriptTexts.h do.
        cues.push_back(passage.cue);
    }
    void pictureOf(int firstRow, int lastRow, std::string_view words) override {
        transcript.pictureOf(firstRow, lastRow, words);
    }
    std::vector<Lines> said;
    std::vector<std::string_view> cues;
    // Public so that a test can call again() on the very transcript that heard the console's
    // waits.
    Transcript transcript;
};

// One rule as a script and its outcome. The outer list of said has an entry for each wait in the
// script, and an empty string inside an entry is the paragraph break before the text of a new
// screen.
struct RuleCase {
    const char* name;
    std::function<void(console::TextConsole&)> script;  // restBegins() is the wait
    std::vector<Lines> said;
};

// Places text at a row and column, both counted from 1. It overwrites just the cells the text
// covers, so scripts pad with blanks where older letters must go.
void at(console::TextConsole& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.printInline(text);
}

// Fills one column of all 24 rows with a block glyph. Called for one column it spoils one cell per
// row; called for columns 1 to 80 it wipes the whole screen.
void blockColumn(console::TextConsole& console, int column) {
    for (int row = 1; row <= 24; ++row) at(console, row, column, "█");
}

const RuleCase ruleCases[] = {
    {"reading order: top to bottom, left to right, blanks around a line dropped",
     [](console::TextConsole& c) {
         // Drawn in the order of rows 12, 3, 5 but expected as 3, 5, 12: the place on the screen
         // decides, not the time of drawing.
         at(c, 12, 30, "kolmas");
         at(c, 3, 1, "ensimmäinen");
         at(c, 5, 70, "toinen");
         c.restBegins();
     },
     {{"ensimmäinen", "toinen", "kolmas"}}},
    {"pieces placed apart on one row are one line with one space between",
     [](console::TextConsole& c) {
         // The first word ends in column 6 and the dash stands in column 53, so 46 blanks shrink
         // to one space, just as the single blank in column 54 does.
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
         // Row 10 mixes block glyphs with a title and row 11 has nothing but glyphs. What is left
         // is the title, without blanks or an empty line for the glyphs.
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
         // As long as the question it replaces, eight characters, so no letter of the old line is
         // left behind.
         at(c, 3, 1, "Vastaus.");
         c.restBegins();
     },
     {{"Otsikko", "Kysymys?"}, {"Vastaus."}}},
    {"the same text moved along its row has changed place",
     [](console::TextConsole& c) {
         at(c, 10, 29, "Rooli");
         c.restBegins();
         // The trailing blank matters: the word moves from columns 29-33 to 28-32, and without it
         // the old last letter in column 33 would stay and be read as part of the word.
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
         // Clearing before anything has been said gives no break, while the second clear, after a
         // passage, puts an empty string before its text.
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
         // Covers all 80 columns without calling clearScreen(), yet the next passage starts with a
         // break. The title is back in its place before the next wait, so it is not repeated.
         for (int column = 1; column <= 80; ++column) blockColumn(c, column);
         at(c, 1, 1, "Otsikko");
         at(c, 3, 1, "Koti");
         c.restBegins();
     },
     {{"Otsikko", "Toimisto"}, {"", "Koti"}}},
    {"on a new screen all that follows the first change is said, though it stood there before",
     [](console::TextConsole& c) {
         c.printLine("Rooli");
         c.printLine("Nimi");
         c.restBegins();
         c.clearScreen();
         c.printLine("Toinen rooli");
         // Row 2 holds the same word on both screens, but row 1 above it has changed, so it is
         // said again. A listener would otherwise hear the new heading without what belongs to it.
         c.printLine("Nimi");
         c.restBegins();
     },
     {{"Rooli", "Nimi"}, {"", "Toinen rooli", "Nimi"}}},
    {"a wipe that brings back nothing new says nothing, not even the paragraph",
     [](console::TextConsole& c) {
         c.printLine("Sama");
         c.restBegins();
         // Spoils the first letter, which the next line restores before the wait. The break this
         // wipe might have caused is not saved up either: the later new line comes without one.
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
         // The escape and bell bytes are dropped one by one; the printable rest of the sequence,
         // "[31m", stays as ordinary text.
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
    {"what stands unchanged above a new screen's first change is not said again",
     [](console::TextConsole& c) {
         at(c, 1, 1, "Otsikko");
         at(c, 5, 1, "Eka.");
         c.restBegins();
         c.clearScreen();
         at(c, 1, 1, "Otsikko");
         at(c, 5, 1, "Toka.");
         c.restBegins();
         // The third screen equals the second, so this clear gives neither text nor a break. On
         // the second screen the title in row 1 is left out because the first change is in row 5.
         c.clearScreen();
         at(c, 1, 1, "Otsikko");
         at(c, 5, 1, "Toka.");
         c.restBegins();
     },
     {{"Otsikko", "Eka."}, {"", "Toka."}, {}}},
    {"a screen that comes back after another is said again, whole",
     [](console::TextConsole& c) {
         at(c, 3, 1, "Valikko");
         c.restBegins();
         c.clearScreen();
         at(c, 5, 1, "Muuta");
         c.restBegins();
         c.clearScreen();
         // Same text and place as two screens earlier. The comparison is with the screen of the
         // previous wait, not with everything said so far.
         at(c, 3, 1, "Valikko");
         c.restBegins();
     },
     {{"Valikko"}, {"", "Muuta"}, {"", "Valikko"}}},
    {"a sentence wrapped over rows is one line; a sentence's end and the next joins it too",
     [](console::TextConsole& c) {
         // Rows 5 to 8 all start in column 1 and become one line, even where row 8 opens with a
         // capital. Row 9 starts in column 7 and opens a second line, which row 10 continues from
         // the edge.
         at(c, 5, 1, "Pitkä lause jatkuu");
         at(c, 6, 1, "seuraavalla rivillä. Toinen lause");
         at(c, 7, 1, "päättyy hymiöön =)");
         at(c, 8, 1, "Ja kolmas alkaa isolla.");
         at(c, 9, 7, "Sisennys aloittaa uuden, joka");
         at(c, 10, 1, "jatkuu reunasta.");
         c.restBegins();
     },
     {{"Pitkä lause jatkuu seuraavalla rivillä. Toinen lause päättyy hymiöön =) Ja kolmas "
       "alkaa isolla.",
       "Sisennys aloittaa uuden, joka jatkuu reunasta."}}},
    {"lines that do not go on a sentence stay apart: menus, a role and its name, gaps, columns",
     [](console::TextConsole& c) {
         // Near misses for joining: rows 3 to 5 are adjacent menu lines, rows 10 and 11 share
         // column 29, row 14 is empty between two sentences, and row 16 is indented under row 15.
         at(c, 3, 1, "Mitä teet?");
         at(c, 4, 1, "1: Lähde");
         at(c, 5, 1, "2: Jää");
         at(c, 10, 29, "Idea(t)");
         at(c, 11, 29, "Iltro Vornkel");
         at(c, 13, 1, "Ennen aukkoa.");
         at(c, 15, 1, "Aukon jälkeen.");
         at(c, 16, 5, "sisennetty");
         c.restBegins();
     },
     {{"Mitä teet?", "1: Lähde", "2: Jää", "Idea(t)", "Iltro Vornkel", "Ennen aukkoa.",
       "Aukon jälkeen.", "sisennetty"}}},
    {"a lone asterisk is an ornament: left out, a pause between words; smileys stay",
     [](console::TextConsole& c) {
         // The outer asterisks vanish and the one between words becomes a comma. Below, the one
         // inside 2*3 stays because it touches its neighbours, and a row of nothing but asterisks
         // gives no line.
         at(c, 1, 5, "* Peli - Nimi * Tekijä 1998 *");
         at(c, 3, 1, "Hei :) ja =) ja 2*3 **");
         at(c, 5, 1, "***");
         c.restBegins();
     },
     {{"Peli - Nimi, Tekijä 1998", "Hei :) ja =) ja 2*3"}}},
    {"a picture reads as its words, until one of its rows changes",
     [](console::TextConsole& c) {
         at(c, 8, 20, "▄▄▄  ▄");
         at(c, 9, 20, "█ █  █   Otsikko");
         at(c, 10, 20, "▀▀▀ ▄█▄");
         // Given after the rows are drawn, since a later change to one of them ends the picture.
         // Row 12 lies outside and leaves it alone.
         c.pictureOf(8, 10, "OSA 1: Otsikko");
         c.restBegins();
         at(c, 12, 1, "Alla");
         c.restBegins();
         // Blanks columns 20 to 24 of row 9, inside the picture. Its words no longer hold, so the
         // row is read as plain text and the title in it is said.
         at(c, 9, 20, "     ");
         c.restBegins();
     },
     {{"OSA 1: Otsikko"}, {"Alla"}, {"Otsikko"}}},
};

TEST(Transcript, FollowsItsRules) {
    for (const RuleCase& rule : ruleCases) {
        // Everything is built anew for each case, so no screen or earlier passage carries over
        // from one rule to the next.
        console::NullDisplay display;
        console::QueuedKeyboard keyboard;
        console::TextConsole console(display, keyboard);
        Recorder recorder;
        console.watch(&recorder);
        rule.script(console);
        // Compares the whole list, so a missing or extra wait fails as well as a wrong line.
        EXPECT_EQ(recorder.said, rule.said) << rule.name;
    }
}

// A key wait is a wait: the question is said before the game reads the answer.
TEST(Transcript, KeyWaitsAreWaits) {
    console::NullDisplay display;
    // Holds a single key: readKey() takes it, and the later waitAnyKey() finds the queue empty and
    // throws. The second line is recorded all the same, because the watcher hears of the wait
    // before the keyboard is read.
    console::QueuedKeyboard keyboard{console::Key::character(U'y')};
    console::TextConsole console(display, keyboard);
    Recorder recorder;
    console.watch(&recorder);
    console.printLine("Kysymys? K/E");
    EXPECT_EQ(console.readKey(), console::Key::character(U'y'));
    console.printLine("Paina jotain");
    EXPECT_THROW(console.waitAnyKey(), console::InputEnded);
    EXPECT_EQ(recorder.said, (std::vector<Lines>{{"Kysymys? K/E"}, {"Paina jotain"}}));
    // A poll that finds its answer at once is no wait: the credits roll polls between frames.
    console.printLine("Liukuu");
    EXPECT_TRUE(console.pollKey().empty());
    // Still two entries: the printed line stays unsaid until a real wait comes.
    EXPECT_EQ(recorder.said.size(), 2U);
}

// A poll that will wait for its input is a wait: what the screen shows is said before it.
TEST(Transcript, APollThatWillWaitIsAWait) {
    console::NullDisplay display;
    // Unlike the queued keyboard, whose empty poll returns at once, this one makes pollKey() wait
    // and then end with InputEnded.
    testkit::SilentPipe keyboard;
    console::TextConsole console(display, keyboard);
    Recorder recorder;
    console.watch(&recorder);
    console.printLine("Otsikko");
    EXPECT_THROW(console.pollKey(), console::InputEnded);
    EXPECT_EQ(recorder.said, (std::vector<Lines>{{"Otsikko"}}));
    EXPECT_EQ(recorder.cues, (std::vector<std::string_view>{texts::anyKeyGoesOn}));
}

// The cue says how the game goes on where the screen does not: at every wait for any key, once
// per visit to a screen that rolls until any key, Esc once per game, nothing at a pause.
TEST(Transcript, CuesWhereTheScreenDoesNotSayHowToGoOn) {
    using console::Wait;
    constexpr std::string_view none;
    // The rows are one sequence, not separate cases. The rolling cue at index 1 is absent at 2 and
    // returns at 4 after a choice wait; the Esc cue at 8 is absent at 11 and returns at 14, after
    // the choice wait at 12.
    const struct {
        Wait wait;
        std::string_view cue;
    } waits[] = {
        {Wait::choice, none},                   // the title menu
        {Wait::rolling, texts::anyKeyGoesOn},   // the credits' first pause
        {Wait::rolling, none},                  // and the next ones
        {Wait::choice, none},                   // the title menu again
        {Wait::rolling, texts::anyKeyGoesOn},   // the credits again: a new visit
        {Wait::choice, none},                   // the title menu
        {Wait::pause, none},                    // the banner
        {Wait::anyKey, texts::anyKeyGoesOn},    // the chapter card, sounds off
        {Wait::choiceOrEsc, texts::escLeaves},  // the game's first menu
        {Wait::anyKey, texts::anyKeyGoesOn},    // a response
        {Wait::anyKey, texts::anyKeyGoesOn},    // and every one
        {Wait::choiceOrEsc, none},              // the next menus of the game
        {Wait::choice, none},                   // Esc: the title menu
        {Wait::pause, none},                    // the banner, the tune: by themselves
        {Wait::choiceOrEsc, texts::escLeaves},  // a new game
    };
    // Blank and unchanged throughout, so the kind of wait alone decides each cue.
    const console::Screen screen;
    // Shared by all rows, since the once-per-visit and once-per-game rules depend on what it
    // remembers of earlier waits.
    Transcript transcript;
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        EXPECT_EQ(transcript.takePassage(screen, waits[i].wait).cue, waits[i].cue) << "wait " << i;
    }
}

// After a stop the player hears where they are: the passage of the screen as it stands, without
// what stood above it unsaid, and how to go on.
TEST(Transcript, AgainSaysTheCurrentPassage) {
    console::NullDisplay display;
    // One key for each of the two waits below, so neither runs out of input.
    console::QueuedKeyboard keyboard{console::Key::character(U'1'), console::Key::character(U'x')};
    console::TextConsole console(display, keyboard);
    Recorder recorder;
    console.watch(&recorder);
    at(console, 1, 1, "Otsikko");
    at(console, 5, 1, "Kohtaus on");
    at(console, 6, 1, "tässä.");
    at(console, 8, 1, "1: Valinta");
    // The kind of wait is passed on to the watcher, and it is what brings the Esc cue into the
    // repeated passage.
    console.readKey(console::Wait::choiceOrEsc);
    EXPECT_EQ(recorder.transcript.again(),
              (Passage{{"Otsikko", "Kohtaus on tässä.", "1: Valinta"}, texts::escLeaves}));
    console.clearScreen();
    at(console, 1, 1, "Otsikko");
    at(console, 5, 1, "Vastaus.");
    console.waitAnyKey();
    // The title stands unchanged above the first change, so it is no part of this passage, and the
    // repeat has no paragraph break although the screen was cleared.
    EXPECT_EQ(recorder.transcript.again(), (Passage{{"Vastaus."}, texts::anyKeyGoesOn}));
    // Repeating uses nothing up, unlike takePassage(): two calls in a row give the same passage.
    EXPECT_EQ(recorder.transcript.again(), recorder.transcript.again());
}

}  // namespace
}  // namespace transcript
