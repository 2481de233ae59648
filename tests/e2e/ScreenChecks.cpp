// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tests/e2e/ScreenChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "console/Utf8.h"
#include "frame/HeaderBar.h"
#include "shell/ChapterOpening.h"
#include "shell/ChapterTexts.h"
#include "shell/Texts.h"

namespace e2e {

namespace texts = shell::texts;

// Callers add this to a starting column to find the first column after a text, so it has to count
// as showsText does, which gives each decoded character one column.
int length(std::string_view text) {
    return static_cast<int>(console::utf8Length(text));
}

::testing::AssertionResult showsText(const VtermScreen& screen, int row, int column,
                                     std::string_view text, int foreground, int background) {
    // Decoded before the loop, so that `i` counts characters and not bytes: a character of several
    // bytes still moves the column on by one.
    const std::u32string chars = console::utf8Decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = column + static_cast<int>(i);
        const ScreenCell cell = screen.cell(row, c);
        // A space is let off the foreground comparison only. Its background must still match, and
        // blankFrom depends on that.
        const bool ok = cell.ch == chars[i] && cell.background == background &&
                        (chars[i] == U' ' || cell.foreground == foreground);
        if (!ok) {
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << c << " shows '" << cell.text << "' "
                   << cell.foreground << " on " << cell.background << ", wanted '"
                   << console::utf8Encode(chars[i]) << "' " << foreground << " on " << background
                   << "\n"
                   << screen.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult blankFrom(const VtermScreen& screen, int row, int column,
                                     int background) {
    // From column 10 this makes 71 spaces, for columns 10 to 80. Column 81 gives an empty text,
    // which passes without looking at a cell, so a text that fills the row needs no special case;
    // a column beyond 81 must not be passed, as the count would go negative before the cast. The
    // foreground of 0 is never compared, since every character here is a space.
    return showsText(screen, row, column, std::string(static_cast<std::size_t>(81 - column), ' '),
                     0, background);
}

bool inGameMode(const termios& t) {
    // One flag left on is enough to fail. With ICRNL off, Enter arrives as a carriage return; with
    // OPOST off, a line feed goes out without a carriage return added.
    return (t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 &&
           (t.c_iflag & (IXON | ICRNL)) == 0 && (t.c_oflag & OPOST) == 0;
}

::testing::AssertionResult sameSettingsAs(const termios& expected, const termios& actual) {
    if (sameSettings(expected, actual)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "settings " << describeSettings(actual) << "\nwanted   "
                                         << describeSettings(expected);
}

// "ab\n" becomes "ab\r\n". Lines are expected with bare line feeds: one that already had its
// carriage return would get a second.
std::string onTheTerminal(std::string_view line) {
    std::string shown;
    for (const char c : line) {
        if (c == '\n') shown += '\r';
        shown += c;
    }
    return shown;
}

::testing::AssertionResult endsHandedBack(std::string_view output) {
    constexpr std::string_view wrapOff = "\x1b[?7l";
    constexpr std::string_view wrapOn = "\x1b[?7h";
    constexpr std::string_view cursorShown = "\x1b[?25h";
    // Only the last switch of each kind counts, as the program may turn wrapping off and on
    // several times. The last "on" has to come after the last "off"; output that never turned
    // wrapping off passes this part if it holds an "on".
    const std::size_t on = output.rfind(wrapOn);
    const std::size_t off = output.rfind(wrapOff);
    if (output.ends_with(cursorShown) && on != std::string_view::npos &&
        (off == std::string_view::npos || off < on)) {
        return ::testing::AssertionSuccess();
    }
    // The last 120 bytes are enough to see how the output ended. Escape characters are spelled out
    // as \e, so that the failure message does not drive the terminal it is printed on.
    const std::size_t tail = output.size() > 120 ? output.size() - 120 : 0;
    std::string shown;
    for (const char ch : output.substr(tail)) {
        shown += ch == '\x1b' ? std::string("\\e") : std::string(1, ch);
    }
    return ::testing::AssertionFailure() << "the output ends: " << shown;
}

namespace {

std::string describe(const ScreenCell& cell) {
    return "'" + cell.text + "' " + std::to_string(cell.foreground) + " on " +
           std::to_string(cell.background) + (cell.blinkAttribute ? " blinking" : "");
}

// The cells' whole text is compared; `ch` serves only to tell a space, whose foreground may
// differ.
bool sameCell(const ScreenCell& a, const ScreenCell& b) {
    return a.text == b.text && a.background == b.background &&
           a.blinkAttribute == b.blinkAttribute && (a.ch == U' ' || a.foreground == b.foreground);
}

}  // namespace

// The dump is taken now, along with the cells, because the screen will have moved on by the time a
// failure prints it. Cells are stored row after row, the order at() counts on.
ScreenCapture::ScreenCapture(const VtermScreen& screen)
    : rows_(screen.rows()), columns_(screen.columns()), dump_(screen.dump()) {
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c) cells_.push_back(screen.cell(r, c));
    }
}

std::optional<std::pair<int, int>> ScreenCapture::firstDifference(const VtermScreen& screen) const {
    // Rows and columns start at 1, so (0, 0) can't be mistaken for a real cell. Returning here
    // also keeps the loops below from comparing grids of different shapes.
    if (screen.rows() != rows_ || screen.columns() != columns_) return std::pair{0, 0};
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c) {
            if (!sameCell(at(r, c), screen.cell(r, c))) return std::pair{r, c};
        }
    }
    return std::nullopt;
}

bool ScreenCapture::matches(const VtermScreen& screen) const {
    return !firstDifference(screen);
}

::testing::AssertionResult ScreenCapture::sameAs(const VtermScreen& screen) const {
    const auto difference = firstDifference(screen);
    if (!difference) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    const auto [r, c] = *difference;
    // Row 0 stands for differing sizes, so there is no cell to describe.
    if (r == 0) {
        failure << "the screen is " << screen.columns() << "x" << screen.rows() << ", the capture "
                << columns_ << "x" << rows_;
    } else {
        failure << "row " << r << " column " << c << " shows " << describe(screen.cell(r, c))
                << ", the capture " << describe(at(r, c));
    }
    return failure << "\nnow:\n" << screen.dump() << "captured:\n" << dump_;
}

const ScreenCell& ScreenCapture::at(int row, int column) const {
    // On an 80-column screen, row 2 column 3 is index 80 + 3 - 1 = 82. There is no bounds check:
    // both numbers must lie within the captured size.
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

void expectIntro(PtySession& game) {
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(game.waitForText(10, 1, texts::introQuestion)) << game.screen().dump();
    const VtermScreen& screen = game.screen();
    EXPECT_TRUE(showsText(screen, 10, 1, texts::introQuestion, colour::lightRed, colour::black));
    EXPECT_TRUE(blankFrom(screen, 10, 1 + length(texts::introQuestion), colour::black));
    // A 24-row screen is checked on its 24 rows, and rows below 25 on a taller one are ignored.
    for (int r = 1; r <= std::min(screen.rows(), 25); ++r) {
        if (r != 10) {
            EXPECT_TRUE(blankFrom(screen, r, 1, colour::black));
        }
    }
}

::testing::AssertionResult menuState(const VtermScreen& screen, std::string_view creditsSuffix,
                                     std::string_view soundLabel) {
    using namespace colour;
    const std::string credits = std::string(texts::menuCredits) + std::string(creditsSuffix);
    const std::string sounds = std::string(texts::menuSounds) + std::string(soundLabel);
    // All the checks run before any result is looked at; the loop below then reports the first
    // failure in this order.
    const ::testing::AssertionResult checks[] = {
        showsText(screen, 3, 10, texts::menuTitle, yellow, black),
        showsText(screen, 6, 20, texts::menuPlay, lightRed, black),
        showsText(screen, 7, 20, texts::menuPlot, lightRed, black),
        showsText(screen, 8, 20, credits, lightRed, black),
        blankFrom(screen, 8, 20 + length(credits), black),
        showsText(screen, 9, 20, sounds, lightRed, black),
        // Nothing of the longer label is left over after the shorter one.
        blankFrom(screen, 9, 20 + length(sounds), black),
        showsText(screen, 10, 20, texts::menuQuit, lightRed, black),
    };
    for (const auto& check : checks) {
        if (!check) return check;
    }
    // The rows without menu text. The list runs to 25 whatever the screen's height, so this needs
    // a screen of at least 25 rows.
    for (const int r : {1, 2, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
        if (auto blank = blankFrom(screen, r, 1, black); !blank) return blank;
    }
    return ::testing::AssertionSuccess();
}

void expectMenu(const VtermScreen& screen, std::string_view creditsSuffix,
                std::string_view soundLabel) {
    // Looks at the screen once, without reading more output. While the menu may still be arriving,
    // call menuShows first; its false gives no reason, whereas this prints the failing cell.
    EXPECT_TRUE(menuState(screen, creditsSuffix, soundLabel));
}

// A repaint may arrive in several reads, so wait for the whole menu, every cell.
bool menuShows(PtySession& game, std::string_view creditsSuffix, std::string_view soundLabel) {
    // AssertionResult converts to bool only explicitly, hence the cast.
    return game.waitUntil([&](const VtermScreen& s) {
        return static_cast<bool>(menuState(s, creditsSuffix, soundLabel));
    });
}

Picture::Picture(char32_t fill, int foreground, int background)
    : cells_(std::size_t{25} * 80, Look{fill, foreground, background}) {}

Picture::Look& Picture::at(int row, int column) {
    // The grid is always 80 wide, whatever the screen: row 24 column 1 is index 23 * 80 = 1840.
    // Nothing checks the range.
    return cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
}

// Both `from` and `to` are included. Like the other drawing methods it returns the picture for
// chaining, and later calls overwrite earlier ones.
Picture& Picture::rows(int from, int to, char32_t ch, int foreground, int background) {
    for (int r = from; r <= to; ++r) {
        for (int c = 1; c <= 80; ++c) at(r, c) = Look{ch, foreground, background};
    }
    return *this;
}

// The text must fit in its row, as at() doesn't stop at column 80: five characters from column 78
// would put the last two in columns 1 and 2 of the next row.
Picture& Picture::line(const ShownLine& line) {
    int c = line.column;
    for (const char32_t ch : console::utf8Decode(line.text)) {
        at(line.row, c++) = Look{ch, line.foreground, line.background};
    }
    return *this;
}

Picture& Picture::lines(std::span<const ShownLine> lines) {
    for (const ShownLine& l : lines) line(l);
    return *this;
}

Picture& Picture::headerBar() {
    for (int c = 1; c <= 80; ++c) {
        int foreground = colour::lightRed;
        // An accent at column 5 with three bytes of text colours columns 5, 6 and 7. Columns
        // outside every accent stay light red, and where accents overlap the later one wins.
        for (const frame::HeaderAccent& accent : frame::headerAccents) {
            const int from = accent.piece.column;
            if (c >= from && c < from + static_cast<int>(accent.piece.text.size())) {
                foreground = accent.foreground;
            }
        }
        // Takes one element of the title line for each column, so the line must hold at least 80,
        // each a character by itself.
        at(1, c) = Look{static_cast<char32_t>(frame::titleLine[static_cast<std::size_t>(c - 1)]),
                        foreground, colour::blue};
    }
    return *this;
}

std::optional<std::pair<int, int>> Picture::firstDifference(const VtermScreen& screen) const {
    for (int r = 1; r <= std::min(screen.rows(), 25); ++r) {
        for (int c = 1; c <= 80; ++c) {
            const Look& want = cells_[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
            const ScreenCell cell = screen.cell(r, c);
            // The wanted character decides whether the foreground matters. If a space is wanted
            // and something else is shown, the character comparison has already failed.
            if (cell.ch != want.ch || cell.background != want.background ||
                (want.ch != U' ' && cell.foreground != want.foreground)) {
                return std::pair{r, c};
            }
        }
    }
    return std::nullopt;
}

bool Picture::matches(const VtermScreen& screen) const {
    return !firstDifference(screen);
}

::testing::AssertionResult Picture::shownOn(const VtermScreen& screen) const {
    const auto difference = firstDifference(screen);
    if (!difference) return ::testing::AssertionSuccess();
    const auto [r, c] = *difference;
    const Look& want = cells_[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
    return ::testing::AssertionFailure()
           << "row " << r << " column " << c << " shows " << describe(screen.cell(r, c))
           << ", wanted '" << console::utf8Encode(want.ch) << "' " << want.foreground << " on "
           << want.background << "\n"
           << screen.dump();
}

Picture scene(std::span<const ShownLine> lines) {
    using namespace colour;
    Picture picture(U'█', black, black);
    // The order matters: the blank rows replace the fill, and the lines come last so that they
    // show over both. Blocks in black on black look like blanks but are compared as characters, so
    // a cell the wipe missed is found.
    picture.headerBar().rows(24, 25, U' ', black, black).lines(lines);
    return picture;
}

Picture chapterCard() {
    using namespace colour;
    Picture picture(U' ', black, green);
    const shell::ChapterCard card = shell::chapterCard();
    // The block letters take one row each from row 8 down. The title is drawn after them, so in
    // row 10 its cells replace any the letters put there.
    int row = 8;
    for (const std::string& text : card.lines) picture.line({row++, 1, text, black, green});
    picture.line({10, card.titleColumn, card.title, yellow, green});
    return picture;
}

void expectFarewell(const VtermScreen& screen) {
    using namespace colour;
    EXPECT_TRUE(showsText(screen, 1, 1, texts::farewellThanks, lightRed, blue));
    EXPECT_TRUE(showsText(screen, 1, 53, texts::farewellDash, lightCyan, blue));
    EXPECT_TRUE(showsText(screen, 1, 55, texts::farewellMaker, yellow, blue));
    // These are EXPECTs, so one wrong row doesn't hide the others or the cursor checks.
    for (int r = 2; r <= std::min(screen.rows(), 25); ++r) {
        EXPECT_TRUE(blankFrom(screen, r, 1, black));
    }
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursor(), (std::pair{2, 1}));
}

TempFile::TempFile(std::string_view contents) {
    std::array<char, 32> name{};
    // mkstemp writes the final name over the X's, so it needs a writable buffer, and the path is
    // copied only after the call.
    std::snprintf(name.data(), name.size(), "/tmp/korvalantis-XXXXXX");
    const int fd = ::mkstemp(name.data());
    path_ = name.data();
    [[maybe_unused]] const ssize_t n = ::write(fd, contents.data(), contents.size());
    ::close(fd);
}

// Removes the name only: a process that still has the file open can go on reading it.
TempFile::~TempFile() {
    ::unlink(path_.c_str());
}

// The name comes from the process id, so a test process can have just one of these at a time; a
// second would unlink the first's pipe. A leftover of the same name is removed first, because
// mkfifo fails if the path exists.
OpenKeyPipe::OpenKeyPipe() : path_("/tmp/korvalantis-keys-" + std::to_string(::getpid())) {
    ::unlink(path_.c_str());
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    // Read and write, so that neither this open nor the game's waits for the other end.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("open fifo failed");
}

// Closing drops this side's write end; once no writer is left, a reader that has emptied the pipe
// gets end of file.
OpenKeyPipe::~OpenKeyPipe() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

void OpenKeyPipe::send(std::string_view keys) const {
    // A partial write counts as a failure too, so a normal return means every key is in the pipe.
    // If the pipe is full, the write waits for a reader to make room.
    if (::write(fd_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("write to fifo failed");
}

}  // namespace e2e
