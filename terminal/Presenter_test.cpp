// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/Presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "console/ConsoleTexts.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "console/Utf8.h"
#include "tests/e2e/VtermScreen.h"

namespace terminal {
namespace {

// Checks the presenter by running console operations through it into an emulated terminal, then
// comparing the two ends. A console changes its screen model and calls its display, which passes
// the call to the presenter; the presenter's bytes collect in the sink until Rig::sync() feeds
// them to the terminal. Tests therefore call sync() before looking at the terminal, and use its
// return value where the exact bytes matter. The sink also counts writes, because one write per
// sending call is part of what is checked. Bytes returned by leave() never pass through the sink
// and are fed to the terminal directly.
struct RecordingSink final : posix::ByteSink {
    std::string bytes;
    int writes = 0;
    void write(std::string_view b) override {
        bytes += b;
        ++writes;
    }
};

struct PresenterDisplay final : console::Display {
    explicit PresenterDisplay(Presenter& p) : presenter(p) {}
    void present(console::Screen& screen) override { presenter.present(screen); }
    void cursorMoved(const console::Screen& screen) override { presenter.followCursor(screen); }
    Presenter& presenter;
};

// The console drawn through the presenter into an emulated terminal.
struct Rig {
    // The size given here shapes only the emulated terminal. The presenter is started without one
    // and assumes 25 by 80, so a test with another size must also call setTerminalSize().
    explicit Rig(console::ColourMode mode = console::ColourMode::trueColour, int rows = 25,
                 int columns = 80)
        : presenter(sink, mode), terminal(rows, columns) {
        presenter.start();
        // Takes the start-up bytes out of the sink, so that a test's first sync() returns only
        // what the test itself caused.
        sync();
    }

    // Feeds what was written so far into the terminal; returns those bytes.
    std::string sync() {
        std::string bytes = std::move(sink.bytes);
        // A moved-from string has an unspecified value; clearing it guarantees that the next
        // sync() does not return old bytes again.
        sink.bytes.clear();
        terminal.feed(bytes);
        return bytes;
    }

    // Every cell of the grid's first `rows` rows shows what the model holds (a space's
    // foreground does not show).
    ::testing::AssertionResult showsTheModel(int rows = console::screenRows) const {
        const console::Screen& s = console.screen();
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= console::screenColumns; ++c) {
                const console::Cell& want = s.cell(r, c);
                const e2e::ScreenCell got = terminal.cell(r, c);
                if (got.ch != want.ch || got.background != want.background ||
                    (want.ch != U' ' && got.foreground != want.foreground)) {
                    return ::testing::AssertionFailure()
                           << "cell " << r << "," << c << ": shows '" << got.text << "' "
                           << got.foreground << " on " << got.background << ", model '"
                           << console::utf8Encode(want.ch) << "' " << int{want.foreground} << " on "
                           << int{want.background} << "\n"
                           << terminal.dump();
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The order of these members matters: they are constructed from top to bottom, and the
    // presenter refers to the sink, the display to the presenter, and the console is given the
    // display and the keyboard.
    RecordingSink sink;
    Presenter presenter;
    PresenterDisplay display{presenter};
    console::QueuedKeyboard keys;
    console::TextConsole console{display, keys};
    e2e::VtermScreen terminal;
};

// Paints one cell per call in three passes over rows 1 to 23: columns 1 to 79 in colour 1 (1817
// cells), column 1 in colour 0 (23), then all 80 columns in colour 0 (1840), 3680 calls in total.
// A full block shows nothing but its foreground, so setting that colour is enough.
void paintWipe(console::TextConsole& console) {
    const auto paint = [&console](int colour, int row, int column) {
        console.setColour(colour);
        console.locate(row, column);
        console.printLine("█");
    };
    for (int c = 1; c <= 79; ++c)
        for (int r = 1; r <= 23; ++r) paint(1, r, c);
    for (int r = 1; r <= 23; ++r) paint(0, r, 1);
    for (int c = 1; c <= 80; ++c)
        for (int r = 1; r <= 23; ++r) paint(0, r, c);
}

// Any script of console operations leaves the terminal showing exactly the model, in both
// colour modes, after every single operation.
TEST(Presenter, TerminalFollowsTheModelThroughRandomScripts) {
    // The pieces mix one-byte and multi-byte characters, a space, whose foreground is not
    // compared, and a piece three cells wide.
    const std::string pieces[] = {"a", "Ä", "ö", "█", "▄", "▀", " ", "xyz"};
    for (const console::ColourMode mode :
         {console::ColourMode::trueColour, console::ColourMode::sixteen}) {
        Rig rig(mode);
        // The fixed seed repeats the same script on each run with the same standard library, so
        // the step number in a failure leads back to the same operation.
        std::mt19937 random(1998);
        const auto pick = [&random](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        rig.console.clearScreen();
        for (int step = 0; step < 1500; ++step) {
            // About six steps in ten print, two change colours and one moves the cursor. Only
            // about one in a hundred clears, so the screen has time to fill with varied cells.
            switch (pick(0, 9)) {
                case 0:
                    if (pick(0, 9) == 0) rig.console.clearScreen();
                    break;
                case 1:
                case 2:
                    rig.console.setColour(pick(0, 15), pick(0, 7));
                    break;
                case 3:
                    rig.console.locate(pick(1, 25), pick(1, 80));
                    break;
                default: {
                    std::string text;
                    // A quarter of the texts have up to 85 pieces, enough to run past the end of a
                    // row; the others have at most four, which leaves small scattered changes.
                    const int length = pick(0, 3) == 0 ? pick(0, 85) : pick(0, 4);
                    for (int i = 0; i < length; ++i) text += pieces[pick(0, 7)];
                    if (pick(0, 1) == 0) {
                        rig.console.printLine(text);
                    } else {
                        rig.console.printInline(text);
                    }
                }
            }
            // Comparing after each step matters because a wrong cell could be painted over by a
            // later step and go unnoticed.
            rig.sync();
            ASSERT_TRUE(rig.showsTheModel()) << "step " << step;
        }
    }
}

TEST(Presenter, WipeEndsExactlyAndEachStepIsOneWrite) {
    Rig rig;
    rig.console.setColour(14, 2);
    rig.console.clearScreen();
    rig.console.locate(24, 1);
    rig.console.printLine("kept");
    rig.sync();
    // The set-up has written too, so only the difference from this count belongs to the wipe.
    const int before = rig.sink.writes;
    paintWipe(rig.console);
    // Column 1 of the last pass is black already: those 23 steps change nothing and send nothing.
    EXPECT_EQ(rig.sink.writes - before, 3680 - 23);
    rig.sync();
    EXPECT_TRUE(rig.showsTheModel());
}

TEST(Presenter, ColourAndCursorChangesAloneSendNothing) {
    Rig rig;
    rig.console.clearScreen();
    rig.sync();
    const int before = rig.sink.writes;
    rig.console.setColour(12, 1);
    rig.console.locate(7, 7);
    rig.console.printLine();
    rig.console.printInline("");
    // The count would reveal even a write of no bytes, which the comparison of the bytes below
    // cannot see.
    EXPECT_EQ(rig.sink.writes, before);
    EXPECT_EQ(rig.sync(), "");
}

// From one painted cell to the next: the bytes of the second paint.
struct MoveCase {
    const char* name;
    int fromRow, fromColumn, toRow, toColumn;
    // The whole output of the second paint, its "x" included. Both paints use the same colours, so
    // no colour sequence may appear in it.
    std::string bytes;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

// After an "x" in column 10 the cursor stands in column 11, and the moves count from there: column
// 20 is 9 forward, column 5 is 6 back, and row 23 to row 1 in column 11 is 22 up with no sideways
// move. A line feed keeps the column, so the cell below needs one backspace first. For row 9,
// column 1, the absolute form with its column left out takes 4 bytes, while a carriage return and
// four line feeds would take 5.
const MoveCase moveCases[] = {
    {"NextColumnJustContinues", 5, 10, 5, 11, "x"},
    {"CellBelowIsBackspaceLineFeed", 5, 10, 6, 10, "\b\nx"},
    {"StartOfNextRowIsCarriageReturnLineFeed", 5, 10, 6, 1, "\r\nx"},
    {"FarRightIsCursorForward", 5, 10, 5, 20, "\x1b[9Cx"},
    {"BackOnTheRow", 5, 10, 5, 5, "\x1b[6Dx"},
    {"TopOfTheNextColumnIsCursorUp", 23, 10, 1, 11, "\x1b[22Ax"},
    {"FarAwayIsAbsolute", 3, 40, 20, 2, "\x1b[20;2Hx"},
    {"AfterColumn80TheCursorIsUnknown", 5, 80, 6, 80, "\x1b[6;80Hx"},
    {"RowStartFarBelowIsAbsolute", 5, 10, 9, 1, "\x1b[9Hx"},
};

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, TakeTheCheapestForm) {
    const MoveCase& c = GetParam();
    Rig rig;
    rig.console.clearScreen();
    rig.console.locate(c.fromRow, c.fromColumn);
    rig.console.printInline("x");
    // Drops the bytes of the first paint, so that the comparison below sees the second one alone.
    rig.sync();
    rig.console.locate(c.toRow, c.toColumn);
    rig.console.printInline("x");
    EXPECT_EQ(rig.sync(), c.bytes);
    // Short bytes are not enough: they must also put the character in the right cell.
    EXPECT_TRUE(rig.showsTheModel());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Presenter, Moves, ::testing::ValuesIn(moveCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Presenter, OnlyChangedCellsAreSent) {
    Rig rig;
    rig.console.clearScreen();
    rig.console.locate(3, 1);
    rig.console.printInline("Hello");
    rig.sync();
    rig.console.locate(3, 1);
    // Only columns 3 and 5 differ. The cursor was left in column 6, after the first "Hello".
    rig.console.printInline("HeLlO");
    // Back three cells, then writing the unchanged 'l' again is shorter than a cursor move.
    EXPECT_EQ(rig.sync(), "\b\b\bLlO");
    rig.console.locate(3, 1);
    rig.console.printInline("HeLlO");
    EXPECT_EQ(rig.sync(), "");
    EXPECT_TRUE(rig.showsTheModel());
}

TEST(Presenter, ColoursAreTheStandardOnesInEitherMode) {
    struct ColourCase {
        console::ColourMode mode;
        int foreground, background;
        std::string sgr;
    };
    // Console colours and SGR codes number the hues differently: blue is 1 here but 4 in SGR, so
    // background 1 becomes 44, and bright red, 12, becomes 91. In true colour, 6 is brown (170,
    // 85, 0), not an even dark yellow.
    const ColourCase cases[] = {
        {console::ColourMode::trueColour, 6, 1, "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},
        {console::ColourMode::trueColour, 15, 0, "\x1b[0;38;2;255;255;255;48;2;0;0;0m"},
        {console::ColourMode::trueColour, 7, 7, "\x1b[0;38;2;170;170;170;48;2;170;170;170m"},
        {console::ColourMode::sixteen, 6, 1, "\x1b[0;33;44m"},
        {console::ColourMode::sixteen, 12, 0, "\x1b[0;91;40m"},
        {console::ColourMode::sixteen, 8, 3, "\x1b[0;90;46m"},
    };
    for (const ColourCase& c : cases) {
        Rig rig(c.mode);
        rig.console.setColour(c.foreground, c.background);
        rig.console.printInline("x");
        // This is the first output after the start, when neither cursor nor colours are known. It
        // therefore needs an absolute move, a reset and both colours, even for a single cell.
        EXPECT_EQ(rig.sync(), "\x1b[H" + c.sgr + "x");
        EXPECT_EQ(rig.terminal.cell(1, 1).foreground, c.foreground);
        EXPECT_EQ(rig.terminal.cell(1, 1).background, c.background);
    }
}

TEST(Presenter, ColourIsSentOnlyWhereItChanges) {
    Rig rig(console::ColourMode::sixteen);
    rig.console.setColour(12, 1);
    rig.console.clearScreen();
    rig.sync();
    rig.console.locate(5, 1);
    rig.console.printInline("ab");
    // Clearing has already put background 1 in force, so the text needs only its foreground, 91.
    EXPECT_EQ(rig.sync(), "\x1b[5H\x1b[91mab");
    rig.console.setColour(std::nullopt, 2);
    rig.console.printInline(" ");  // a space needs only its background
    EXPECT_EQ(rig.sync(), "\x1b[42m ");
}

TEST(Presenter, ClearBlanksBeyondTheGridOfALargerTerminal) {
    Rig rig(console::ColourMode::trueColour, 30, 100);
    // Fed straight to the terminal, this text is unknown to the presenter, like output left by an
    // earlier program. One piece lies right of column 80 and the other below row 25, where
    // painting the grid's cells alone would never reach it.
    rig.terminal.feed("\x1b[1;85Hshell text\x1b[28;1Hmore shell text");
    rig.presenter.setTerminalSize({30, 100});
    rig.console.setColour(7, 2);
    rig.console.clearScreen();
    rig.sync();
    EXPECT_EQ(rig.terminal.cellsText(1, 81, 20), std::string(20, ' '));
    EXPECT_EQ(rig.terminal.rowText(28), "");
    EXPECT_EQ(rig.terminal.cell(25, 80).background, 2);
    EXPECT_NE(rig.terminal.cell(26, 1).background, 2);  // nothing painted outside the grid
    EXPECT_TRUE(rig.showsTheModel());
}

TEST(Presenter, BlinkingCellsHideTheirCharacterAndKeepTheBackground) {
    Rig rig;
    rig.console.setColour(7, 0);
    rig.console.clearScreen();
    // Colour 30 is foreground 14 with blinking, while the plain 14 set further down is steady. The
    // "!" must therefore stay when "Hi" disappears.
    rig.console.setColour(30, 1);
    rig.console.locate(4, 10);
    rig.console.printInline("Hi");
    rig.console.setColour(14, 1);
    rig.console.printInline("!");
    rig.sync();
    EXPECT_TRUE(rig.presenter.hasBlinkingCells());
    EXPECT_EQ(rig.terminal.cellsText(4, 10, 3), "Hi!");

    rig.presenter.setBlinkPhase(console::BlinkPhase::hidden);
    rig.presenter.flush();
    rig.sync();
    EXPECT_EQ(rig.terminal.cellsText(4, 10, 3), "  !");
    EXPECT_EQ(rig.terminal.cell(4, 10).background, 1);
    // Blinking is done by redrawing the cells, so the terminal's own blink attribute must stay
    // off, here and after leaving.
    EXPECT_FALSE(rig.terminal.cell(4, 10).blinkAttribute);
    EXPECT_EQ(rig.console.screen().cell(4, 10).ch, U'H');  // the model never blinks

    // Handing the terminal back shows the blinking cells.
    rig.terminal.feed(rig.presenter.leave());
    EXPECT_EQ(rig.terminal.cellsText(4, 10, 3), "Hi!");
    EXPECT_EQ(rig.terminal.cell(4, 10).foreground, 14);
    EXPECT_FALSE(rig.terminal.cell(4, 10).blinkAttribute);

    rig.console.clearScreen();
    // The clear overwrote both blinking cells, so the presenter's count must have gone back to
    // zero.
    EXPECT_FALSE(rig.presenter.hasBlinkingCells());
}

TEST(Presenter, SmallTerminalShowsANoticeThenAnExactRepaint) {
    Rig rig;
    rig.console.setColour(10, 1);
    rig.console.clearScreen();
    rig.console.printLine("before");
    rig.sync();

    // The terminal changes size before the presenter hears of it, and only the flush sends the new
    // picture.
    rig.terminal.resize(20, 60);
    rig.presenter.setTerminalSize({20, 60});
    rig.presenter.flush();
    rig.sync();
    EXPECT_EQ(rig.terminal.rowText(1), console::texts::tooSmall);
    EXPECT_EQ(rig.terminal.rowText(2), "");

    // The game goes on unseen.
    rig.console.locate(10, 5);
    rig.console.printLine("during");
    EXPECT_EQ(rig.sync(), "");

    rig.terminal.resize(25, 80);
    rig.presenter.setTerminalSize({25, 80});
    rig.presenter.flush();
    rig.sync();
    EXPECT_TRUE(rig.showsTheModel());
    // The text was printed from column 5, so four blanks come before it. It reached the model
    // while the notice was up and appears only with this repaint.
    EXPECT_EQ(rig.terminal.rowText(10), "    during");
}

// Row 25 never holds the game's text, so 24 rows are enough: they show exactly, and nothing
// meant for row 25 lands anywhere else. One row fewer gets the notice.
TEST(Presenter, At80x24TheGameShowsAllButRow25) {
    Rig rig(console::ColourMode::trueColour, 24, 80);
    // This must come before the first output, as the presenter still assumes 25 rows.
    rig.presenter.setTerminalSize({24, 80});
    rig.console.setColour(14, 1);
    rig.console.clearScreen();
    rig.console.locate(5, 1);
    rig.console.printLine("text");
    rig.console.locate(24, 1);
    rig.console.printInline("last row");
    // A terminal of 24 rows moves a cursor sent to row 25 onto row 24, so a stray paint of this
    // text would land on "last row".
    rig.console.locate(25, 1);
    rig.console.printInline("row 25");
    rig.sync();
    EXPECT_TRUE(rig.showsTheModel(24));
    EXPECT_EQ(rig.terminal.rowText(24), "last row");
    EXPECT_EQ(rig.terminal.dump().find("row 25"), std::string::npos) << rig.terminal.dump();

    // One column short, and further down one row short: either alone must bring the notice.
    rig.terminal.resize(24, 79);
    rig.presenter.setTerminalSize({24, 79});
    rig.presenter.flush();
    rig.sync();
    EXPECT_EQ(rig.terminal.rowText(1), console::texts::tooSmall);
    rig.terminal.resize(23, 80);
    rig.presenter.setTerminalSize({23, 80});
    rig.presenter.flush();
    rig.sync();
    EXPECT_EQ(rig.terminal.rowText(1), console::texts::tooSmall);

    // Back at 80x25 the left-out row comes too.
    rig.terminal.resize(25, 80);
    rig.presenter.setTerminalSize({25, 80});
    rig.presenter.flush();
    rig.sync();
    EXPECT_TRUE(rig.showsTheModel());
}

TEST(Presenter, InvalidateRepaintsEverything) {
    Rig rig;
    rig.console.setColour(9, 0);
    rig.console.clearScreen();
    rig.console.locate(12, 30);
    rig.console.printLine("menu");
    rig.sync();
    // The reset loses the picture and the terminal modes, and the text after it leaves foreign
    // characters and moves the cursor. The repaint must restore all of it, including the hidden
    // cursor checked at the end.
    rig.terminal.reset();
    rig.terminal.feed("$ fg\r\n");
    rig.presenter.invalidate();
    rig.presenter.flush();
    rig.sync();
    EXPECT_TRUE(rig.showsTheModel());
    EXPECT_FALSE(rig.terminal.cursorVisible());
}

// The cursor is left where the console's cursor is, also after operations that change no cell.
TEST(Presenter, LeavingShowsTheCursorWhereTheConsoleHasIt) {
    struct LeaveCase {
        int row, column;
        std::string text;
        // Chooses between printLine, which goes on to the next row, and printInline, which stays
        // behind the text.
        bool lineEnd;
        std::optional<std::pair<int, int>> thenLocate;
        std::pair<int, int> cursor;
    };
    // On row 25 there is no next row to go to, so "abc" from column 78 leaves the cursor in column
    // 80, whereas the same text on row 3 moves it to row 4.
    const LeaveCase cases[] = {
        {1, 1, "Thanks", true, std::nullopt, {2, 1}},
        {3, 78, "abc", false, std::nullopt, {4, 1}},  // past the end: the next row's start
        {25, 78, "abc", false, std::nullopt, {25, 80}},
        {7, 5, "x", false, std::nullopt, {7, 6}},
        {5, 1, "", true, std::nullopt, {6, 1}},        // an empty line changes no cell
        {11, 1, "", true, std::pair{12, 1}, {12, 1}},  // nor does a locate
        {7, 5, "x", false, std::pair{9, 9}, {9, 9}},
        {3, 1, "abc", false, std::pair{3, 1}, {3, 1}},  // back over printed text
    };
    for (const LeaveCase& c : cases) {
        Rig rig;
        EXPECT_FALSE(rig.terminal.cursorVisible());
        rig.console.clearScreen();
        rig.console.locate(c.row, c.column);
        if (c.lineEnd) {
            rig.console.printLine(c.text);
        } else {
            rig.console.printInline(c.text);
        }
        if (c.thenLocate) rig.console.locate(c.thenLocate->first, c.thenLocate->second);
        rig.sync();
        const std::string bytes = rig.presenter.leave();
        rig.terminal.feed(bytes);
        EXPECT_TRUE(rig.terminal.cursorVisible());
        EXPECT_EQ(rig.terminal.cursor(), c.cursor) << c.text;
        // The position can still be asked for after leave() and must agree with where the terminal
        // really put its cursor.
        EXPECT_EQ(rig.presenter.leaveCursor(), c.cursor) << c.text;
        // The colours are reset directly before auto-wrap is turned back on.
        EXPECT_NE(bytes.find("\x1b[0m\x1b[?7h"), std::string::npos);
        EXPECT_TRUE(rig.showsTheModel());
    }
}

TEST(Presenter, CharactersThatMightNotTakeOneCellShowAsQuestionMarks) {
    Rig rig;
    rig.console.clearScreen();
    // A tab, a control, a wide letter; a zero-width mark, then three wide symbols.
    rig.console.printInline("a\tb\x01漢c\u0483d⌚☔♈e");
    rig.sync();
    // Twelve characters went in and twelve cells come out, with one question mark for each
    // replaced character. Sent as it is, a wide character could take two cells and a combining
    // mark none, and the rest of the row would no longer stand where the presenter believes it
    // does.
    EXPECT_EQ(rig.terminal.rowText(1), "a?b??c?d???e");
}

}  // namespace
}  // namespace terminal
