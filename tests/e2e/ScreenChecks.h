#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/PtySession.h"
#include "tests/e2e/VtermScreen.h"

// What the end-to-end tests check on the emulated screen, shared by their files.
namespace e2e {

namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
}  // namespace colour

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
void expectMenu(const VtermScreen& screen, std::string_view creditsSuffix,
                std::string_view soundLabel);
// Waits for the title menu with these two endings of its rows 8 and 9.
bool menuShows(PtySession& game, std::string_view creditsSuffix, std::string_view soundLabel);
// A line of text a screen shows.
struct ShownLine {
    int row;
    int column;
    std::string_view text;
    int foreground;
    int background = colour::black;
};
// An adventure screen after its opening: the header bar on row 1, these lines, the wipe's black
// blocks over the rest of rows 2 to 23, and rows 24 and 25 blank.
::testing::AssertionResult showsScene(const VtermScreen& screen, std::span<const ShownLine> lines);

// Row 1 in three pieces on blue, everything else black, the cursor shown at row 2, column 1.
void expectFarewell(const VtermScreen& screen);

// A file of keys for standard input, removed again at the end.
class KeyFile {
  public:
    explicit KeyFile(std::string_view keys);
    ~KeyFile();
    KeyFile(const KeyFile&) = delete;
    KeyFile& operator=(const KeyFile&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace e2e
