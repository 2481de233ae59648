// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adventure/OfficeScene.h"
#include "console/Colours.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/VtermScreen.h"

// What the end-to-end tests check on the emulated screen, shared by their files.
namespace e2e {

namespace colour = console::colour;

int length(std::string_view text);

// The text from `column` in `foreground` on `background`; a space's foreground does not show.
::testing::AssertionResult showsText(const VtermScreen& screen, int row, int column,
                                     std::string_view text, int foreground, int background);
// Spaces on `background` from `column` to the end of the game's 80 columns.
::testing::AssertionResult blankFrom(const VtermScreen& screen, int row, int column,
                                     int background);

// The settings the game runs the terminal in: no echo, no line editing, no signal keys.
bool inGameMode(const termios& t);
::testing::AssertionResult sameSettingsAs(const termios& expected, const termios& actual);

// The output ends with the terminal handed back (auto-wrap on again, the cursor shown) and
// nothing drawn after it.
::testing::AssertionResult endsHandedBack(std::string_view output);

// A message line as a terminal with the user's settings shows it: each line feed after a
// carriage return.
std::string onTheTerminal(std::string_view line);

// Every cell of a screen, to compare a later screen with.
class ScreenCapture {
  public:
    explicit ScreenCapture(const VtermScreen& screen);
    // Every cell the same; a space's foreground does not show, so it is not compared.
    [[nodiscard]] bool matches(const VtermScreen& screen) const;
    ::testing::AssertionResult sameAs(const VtermScreen& screen) const;

  private:
    // (0, 0) when the sizes differ.
    [[nodiscard]] std::optional<std::pair<int, int>> firstDifference(
        const VtermScreen& screen) const;
    [[nodiscard]] const ScreenCell& at(int row, int column) const;

    int rows_;
    int columns_;
    std::vector<ScreenCell> cells_;
    std::string dump_;
};

// The game's screens as the player sees them.
// Waits for the intro question, then checks every cell.
void expectIntro(PtySession& game);
// The whole title menu, every cell, with these two endings of its rows 8 and 9.
::testing::AssertionResult menuState(const VtermScreen& screen, std::string_view creditsSuffix,
                                     std::string_view soundLabel);
void expectMenu(const VtermScreen& screen, std::string_view creditsSuffix,
                std::string_view soundLabel);
// Waits until the title menu is drawn whole.
bool menuShows(PtySession& game, std::string_view creditsSuffix, std::string_view soundLabel);
// A line of text a screen shows.
struct ShownLine {
    int row;
    int column;
    std::string_view text;
    int foreground;
    int background = colour::black;
};

// The office as every game first shows it, below the header bar.
inline constexpr ShownLine officeFirstVisit[] = {
    {5, 1, adventure::office::firstVisitPassage[0], colour::lightBlue},
    {6, 1, adventure::office::firstVisitPassage[1], colour::lightBlue},
    {8, 1, adventure::office::searchOption, colour::yellow},
    {9, 1, adventure::office::paperworkOption, colour::yellow},
    {10, 1, adventure::office::leaveOption, colour::yellow},
};

// What every cell of the game's 80x25 grid is to show: a fill, then lines drawn over it. A
// screen of 24 rows is compared on those.
class Picture {
  public:
    Picture(char32_t fill, int foreground, int background);
    Picture& rows(int from, int to, char32_t ch, int foreground, int background);
    Picture& line(const ShownLine& line);
    Picture& lines(std::span<const ShownLine> lines);
    // The adventure's title bar on row 1.
    Picture& headerBar();
    // Every cell; a space's foreground does not show, so it is not compared.
    [[nodiscard]] ::testing::AssertionResult shownOn(const VtermScreen& screen) const;
    [[nodiscard]] bool matches(const VtermScreen& screen) const;

  private:
    struct Look {
        char32_t ch;
        int foreground;
        int background;
    };
    Look& at(int row, int column);
    [[nodiscard]] std::optional<std::pair<int, int>> firstDifference(
        const VtermScreen& screen) const;
    std::vector<Look> cells_;
};

// An adventure screen after its opening: the header bar on row 1, these lines, the wipe's black
// blocks over the rest of rows 2 to 23, and rows 24 and 25 blank.
Picture scene(std::span<const ShownLine> lines);
// The chapter card: the block letters in black and the title in yellow, all on green.
Picture chapterCard();

// Row 1 in three pieces on blue, everything else black, the cursor shown at row 2, column 1.
void expectFarewell(const VtermScreen& screen);

// A file for the game to read (keys for standard input, a sound setup), removed at the end.
class TempFile {
  public:
    explicit TempFile(std::string_view contents);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Keys from a pipe (a FIFO) that stays open: the game waits for its next key for ever, until the
// test sends one.
class OpenKeyPipe {
  public:
    OpenKeyPipe();
    ~OpenKeyPipe();
    OpenKeyPipe(const OpenKeyPipe&) = delete;
    OpenKeyPipe& operator=(const OpenKeyPipe&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }
    void send(std::string_view keys) const;

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace e2e
