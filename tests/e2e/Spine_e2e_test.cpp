// The built game in an 80x25 pseudo-terminal: intro, title menu, sound toggle and farewell as
// the player sees them, and the terminal handed back on every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "console/Utf8.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"

namespace e2e {
namespace {

namespace texts = shell::texts;

constexpr int black = 0;
constexpr int blue = 1;
constexpr int lightCyan = 11;
constexpr int lightRed = 12;
constexpr int yellow = 14;

std::string str(std::string_view s) {
    return std::string(s);
}
int length(std::string_view s) {
    return static_cast<int>(console::utf8Length(s));
}

// The text from `column` in `foreground` on `background`; a space's foreground does not show.
::testing::AssertionResult showsText(const VtermScreen& screen, int row, int column,
                                     std::string_view text, int foreground, int background) {
    const std::u32string chars = console::utf8Decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = column + static_cast<int>(i);
        const ScreenCell cell = screen.cell(row, c);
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
    return showsText(screen, row, column, std::string(static_cast<std::size_t>(81 - column), ' '),
                     0, background);
}

bool raw(const termios& t) {
    return (t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 &&
           (t.c_iflag & (IXON | ICRNL)) == 0 && (t.c_oflag & OPOST) == 0;
}

SpawnOptions sixteenColours() {
    SpawnOptions options;
    options.environment = {"TERM=xterm", "LANG=C.UTF-8"};
    return options;
}

void expectIntro(PtySession& game) {
    ASSERT_TRUE(game.waitForText(10, 1, texts::introQuestion)) << game.screen().dump();
    EXPECT_TRUE(showsText(game.screen(), 10, 1, texts::introQuestion, lightRed, black));
    EXPECT_TRUE(blankFrom(game.screen(), 10, 1 + length(texts::introQuestion), black));
    for (int r = 1; r <= 25; ++r) {
        if (r != 10) {
            EXPECT_TRUE(blankFrom(game.screen(), r, 1, black));
        }
    }
}

// The whole title menu, every cell; used both to wait for it and to report what differs.
::testing::AssertionResult menuState(const VtermScreen& screen, std::string_view soundLabel) {
    const std::string sounds = str(texts::menuSounds) + str(soundLabel);
    const ::testing::AssertionResult checks[] = {
        showsText(screen, 3, 10, texts::menuTitle, yellow, black),
        showsText(screen, 6, 20, texts::menuPlay, lightRed, black),
        showsText(screen, 7, 20, texts::menuPlot, lightRed, black),
        showsText(screen, 8, 20, texts::menuCredits, lightRed, black),
        showsText(screen, 9, 20, sounds, lightRed, black),
        // Nothing of the longer label is left over after the shorter one.
        blankFrom(screen, 9, 20 + length(sounds), black),
        showsText(screen, 10, 20, texts::menuQuit, lightRed, black),
    };
    for (const auto& check : checks) {
        if (!check) return check;
    }
    for (int r = 1; r <= 25; ++r) {
        if (r == 3 || (r >= 6 && r <= 10)) continue;
        if (auto blank = blankFrom(screen, r, 1, black); !blank) return blank;
    }
    return ::testing::AssertionSuccess();
}

void expectMenu(const VtermScreen& screen, std::string_view soundLabel) {
    EXPECT_TRUE(menuState(screen, soundLabel));
}

// Waits until the menu is drawn whole: a repaint may arrive in several reads.
bool menuShows(PtySession& game, std::string_view soundLabel) {
    return game.waitUntil(
        [&](const VtermScreen& s) { return static_cast<bool>(menuState(s, soundLabel)); });
}

void expectFarewell(const VtermScreen& screen) {
    EXPECT_TRUE(showsText(screen, 1, 1, texts::farewellThanks, lightRed, blue));
    EXPECT_TRUE(showsText(screen, 1, 53, texts::farewellDash, lightCyan, blue));
    EXPECT_TRUE(showsText(screen, 1, 55, texts::farewellMaker, yellow, blue));
    for (int r = 2; r <= 25; ++r) {
        EXPECT_TRUE(blankFrom(screen, r, 1, black));
    }
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursor(), (std::pair{2, 1}));
}

// A file of keys for standard input, removed again at the end.
class KeyFile {
  public:
    explicit KeyFile(std::string_view keys) {
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), "/tmp/korvalantis-keys-XXXXXX");
        const int fd = ::mkstemp(name.data());
        path_ = name.data();
        [[maybe_unused]] const ssize_t n = ::write(fd, keys.data(), keys.size());
        ::close(fd);
    }
    ~KeyFile() { ::unlink(path_.c_str()); }
    KeyFile(const KeyFile&) = delete;
    KeyFile& operator=(const KeyFile&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class Spine : public ::testing::TestWithParam<bool> {};

// Intro, menu, the sound toggle both ways, farewell: every cell, the exit status, the cursor and
// the terminal settings.
TEST_P(Spine, IntroMenuToggleFarewell) {
    PtySession game(KORVALANTIS_BINARY, GetParam() ? SpawnOptions{} : sixteenColours());
    const termios& before = game.initialSettings();
    expectIntro(game);
    EXPECT_TRUE(raw(game.settings())) << describeSettings(game.settings());
    EXPECT_FALSE(game.screen().cursorVisible());

    game.send("n");
    ASSERT_TRUE(menuShows(game, texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), texts::soundOff);

    game.send("4");
    ASSERT_TRUE(menuShows(game, texts::soundOn)) << game.screen().dump();
    expectMenu(game.screen(), texts::soundOn);
    game.send("4");
    ASSERT_TRUE(menuShows(game, texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), texts::soundOff);

    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings()) << "\n"
                                                       << describeSettings(before);
}

INSTANTIATE_TEST_SUITE_P(E2e, Spine, ::testing::Values(true, false), [](const auto& param) {
    return std::string(param.param ? "TrueColour" : "SixteenColours");
});

TEST(E2e, KeysFromAFile) {
    KeyFile keys("n445");
    SpawnOptions options;
    options.inputFile = keys.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios& before = game.initialSettings();
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettings(game.settings(), before));
}

// The end of the file ends the game where it stands, with the screen as drawn.
TEST(E2e, InputThatRunsOutEndsTheGame) {
    KeyFile keys("xn4");
    SpawnOptions options;
    options.inputFile = keys.path();
    PtySession game(KORVALANTIS_BINARY, options);
    const termios& before = game.initialSettings();
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending) << game.screen().dump();
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectMenu(game.screen(), texts::soundOn);
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_EQ(game.screen().cursor(), (std::pair{11, 1}));
    EXPECT_TRUE(sameSettings(game.settings(), before));
}

// Typed ahead in one burst: control keys are keys (none stops or suspends the game), sequences
// are single keys, and the menu keys after them come through in order.
TEST(E2e, TypedAheadKeysComeInOrderAndControlKeysAreKeys) {
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send(
        "\x03\x1a\x13\x11\x1c"  // Ctrl+C, Ctrl+Z, Ctrl+S, Ctrl+Q, Ctrl+backslash
        "\x1b[A\x1b[15~\x1b[1;5D\x1b\x1b[B\x1b[?9z"  // arrows, F5, Esc, an unknown sequence
        "n4");
    ASSERT_TRUE(menuShows(game, texts::soundOn)) << game.screen().dump();
    expectMenu(game.screen(), texts::soundOn);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// Sent from outside: the terminal is handed back, then the signal ends the game as it would any
// program.
TEST_P(EndingSignal, RestoresTheTerminalThenEndsByTheSignal) {
    const int signal = GetParam();
    PtySession game(KORVALANTIS_BINARY);
    const termios& before = game.initialSettings();
    expectIntro(game);
    game.signal(signal);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_TRUE(ending->killedBy(signal)) << ending->describe();
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_EQ(game.screen().cursor(), (std::pair{11, 1}));
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings());
    EXPECT_TRUE(showsText(game.screen(), 10, 1, texts::introQuestion, lightRed, black));
}

INSTANTIATE_TEST_SUITE_P(E2e, EndingSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

TEST(E2e, CrashRestoresTheTerminal) {
    PtySession game(KORVALANTIS_BINARY);
    const termios& before = game.initialSettings();
    expectIntro(game);
    game.signal(SIGSEGV);
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    // A sanitizer's own handler may report the crash after the restore and exit instead.
    EXPECT_TRUE(ending->killedBy(SIGSEGV) || ending->exitCode() > 0) << ending->describe();
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings());
}

TEST(E2e, SuspendHandsTheTerminalBackAndContinueRepaints) {
    PtySession game(KORVALANTIS_BINARY);
    const termios& before = game.initialSettings();
    expectIntro(game);
    game.send("n");
    ASSERT_TRUE(menuShows(game, texts::soundOff)) << game.screen().dump();

    game.signal(SIGTSTP);
    ASSERT_TRUE(game.waitForStop());
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_TRUE(sameSettings(game.settings(), before)) << describeSettings(game.settings());

    // Whatever the shell did meanwhile, the game's screen comes back whole.
    game.screen().feed("\x1b[2J\x1b[H[1]+  Stopped\r\n$ fg\r\n");
    game.signal(SIGCONT);
    ASSERT_TRUE(menuShows(game, texts::soundOff)) << game.screen().dump();
    expectMenu(game.screen(), texts::soundOff);
    EXPECT_FALSE(game.screen().cursorVisible());
    EXPECT_TRUE(raw(game.settings()));

    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_TRUE(sameSettings(game.settings(), before));
}

TEST(E2e, SmallTerminalGetsANoticeAndTheGameGoesOn) {
    PtySession game(KORVALANTIS_BINARY);
    expectIntro(game);
    game.send("n");
    ASSERT_TRUE(menuShows(game, texts::soundOff)) << game.screen().dump();

    game.resize(20, 60);
    ASSERT_TRUE(game.waitUntil([](const VtermScreen& s) {
        return s.rowText(1).rfind("Ikkuna", 0) == 0 && s.rowText(10).empty();
    })) << game.screen().dump();
    // Played blind, the toggle still happens.
    game.send("4");

    game.resize(25, 80);
    game.screen().reset();
    ASSERT_TRUE(menuShows(game, texts::soundOn)) << game.screen().dump();
    expectMenu(game.screen(), texts::soundOn);

    // A larger terminal shows the grid at its top left, and the farewell's clear blanks the rest.
    game.resize(30, 100);
    game.screen().reset();
    ASSERT_TRUE(menuShows(game, texts::soundOn)) << game.screen().dump();
    game.screen().feed("\x1b[1;90Hshell\x1b[28;3Hshell");
    game.send("5");
    const auto ending = game.waitForExit();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode(), 0) << ending->describe();
    expectFarewell(game.screen());
    EXPECT_EQ(game.screen().rowText(28), "");
    EXPECT_EQ(game.screen().cellsText(1, 81, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace e2e
