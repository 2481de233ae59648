// The game in a window of its own on an X server of the test's own: every picture is compared
// pixel for pixel with the painter's picture of the same screen from the headless game.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/CellPainter.h"
#include "console/Font.h"
#include "console/Utf8.h"
#include "posix/Signals.h"
#include "shell/GameDriver.h"
#include "terminal/TerminalTexts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/WindowSession.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ShortestGame.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr int openWidth = 1280;  // the window opens at twice the frame
constexpr int openHeight = 800;

// The screen after these keys, as the headless game shows it once it waits for the next key.
console::Screen screenAfter(std::string_view keys) {
    testkit::HeadlessGame<console::NullDisplay> game;
    for (const char ch : keys)
        game.keys.push(console::Key::character(static_cast<unsigned char>(ch)));
    shell::RunState run;
    try {
        shell::runGame(game.services, run);
    } catch (const console::InputEnded&) {
        // Waiting for a key that is not there: this is the screen.
    }
    return game.console.screen();
}

// The pictures a window of this size may show for the screen: one per blink phase.
std::vector<Pixels> picturesOf(const console::Screen& screen, int width = openWidth,
                               int height = openHeight) {
    std::vector<Pixels> pictures;
    for (const auto phase : {console::BlinkPhase::shown, console::BlinkPhase::hidden}) {
        console::IndexedFrame frame;
        console::paintScreen(frame, screen, phase);
        Pixels pixels = windowPixels(frame, width, height);
        if (pictures.empty() || pictures.front() != pixels) pictures.push_back(std::move(pixels));
    }
    return pictures;
}

std::vector<Pixels> picturesAfter(std::string_view keys, int width = openWidth,
                                  int height = openHeight) {
    return picturesOf(screenAfter(keys), width, height);
}

const std::string shortestGame = "n" + std::string(testkit::shortestGameFromMenu);

class WindowGame : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
        server_.emplace();
        sound_.emplace(audio::nullDevice);
        game_.emplace(*server_, KORVALANTIS_BINARY,
                      std::vector<std::string>{"ALSA_CONFIG_PATH=" + sound_->path()});
        ASSERT_TRUE(game_->waitForWindow()) << game_->log();
    }

    WindowSession& game() { return *game_; }

    // Waits until the window shows the screen after `keys` (already typed).
    void expectScreenAfter(std::string_view keys, int width = openWidth, int height = openHeight) {
        expectPictures(picturesAfter(keys, width, height), keys);
    }
    void expectPictures(const std::vector<Pixels>& pictures, std::string_view what) {
        Pixels shown;
        EXPECT_TRUE(game().waitForPicture(pictures, shown))
            << "after \"" << what << "\": " << describeDifference(shown, pictures.front()) << "\n"
            << game().log();
    }
    void expectExit(int status, std::chrono::milliseconds within = 5s) {
        const auto ending = game().waitForExit(within);
        ASSERT_TRUE(ending) << "still running";
        EXPECT_EQ(ending->exitCode(), status) << ending->describe() << "\n" << game().log();
    }

  private:
    std::optional<XServer> server_;
    std::optional<TempFile> sound_;
    std::optional<WindowSession> game_;
};

TEST_F(WindowGame, ShowsTheOpeningScreensExactlyAndEscLeadsBackToTheMenu) {
    expectScreenAfter("");  // the intro question
    const std::vector<std::string> steps = {"n", "1", "x", "\x1b"};
    std::string typed;
    for (const std::string& step : steps) {
        game().type(step);
        typed += step;
        expectScreenAfter(typed);  // the title menu, the chapter card, the office, the menu
    }
    EXPECT_EQ(picturesAfter(typed), picturesAfter("n"));
}

// The completion screen blinks; the farewell stays until a key, which ends the program.
TEST_F(WindowGame, TheShortestGameBlinksAtTheEndAndTheFarewellStaysUntilAKey) {
    const std::string toCompletion = shortestGame.substr(0, shortestGame.size() - 1);
    game().type(toCompletion);
    const std::vector<Pixels> completion = picturesAfter(toCompletion);
    ASSERT_EQ(completion.size(), 2U) << "the completion screen has blinking cells";
    expectPictures({completion[0]}, "the completion screen, blinking cells shown");
    expectPictures({completion[1]}, "the completion screen, blinking cells hidden");
    expectPictures({completion[0]}, "the completion screen, shown again");

    game().type(shortestGame.substr(shortestGame.size() - 1));
    expectScreenAfter(shortestGame);
    EXPECT_FALSE(game().waitForExit(500ms)) << "the farewell went away by itself";
    game().type("x");
    expectExit(EXIT_SUCCESS);
}

// The window's letters are the VGA's: the title menu read back from the window, cell by cell,
// through the glyph table made from the VGA font, gives the menu's texts in their places.
TEST_F(WindowGame, TheTitleMenuReadsBackGlyphByGlyphInTheVgaFont) {
    game().type("n");
    const std::vector<Pixels> menu = picturesAfter("n");
    Pixels shown;
    ASSERT_TRUE(game().waitForPicture(menu, shown)) << describeDifference(shown, menu.front());
    ASSERT_EQ(shown.width, 2 * console::frameWidth);
    // The glyph whose lit pixels, at twice the size, are the cell's pixels that are not the
    // menu's black; U'?' for none.
    const auto readCell = [&shown](int row, int column) {
        console::FontGlyph cell{U'?', {}};
        for (int y = 0; y < console::glyphHeight; ++y) {
            for (int x = 0; x < console::glyphWidth; ++x) {
                const int frameX = (column - 1) * console::glyphWidth + x;
                const int frameY = (row - 1) * console::glyphHeight + y;
                const auto at =
                    static_cast<std::size_t>(2 * frameY) * static_cast<std::size_t>(shown.width) +
                    static_cast<std::size_t>(2 * frameX);
                if (shown.rgb[at] != 0) {
                    cell.rows[static_cast<std::size_t>(y)] |=
                        static_cast<std::uint8_t>(0x80U >> static_cast<unsigned>(x));
                }
            }
        }
        const auto glyphs = console::fontGlyphs();
        const auto found = std::find_if(glyphs.begin(), glyphs.end(), [&cell](const auto& glyph) {
            return glyph.rows == cell.rows;
        });
        return found != glyphs.end() ? found->ch : U'?';
    };
    const console::Screen expected = screenAfter("n");
    std::vector<std::string> read;
    for (int row = 1; row <= console::screenRows; ++row) {
        std::u32string cells;
        for (int column = 1; column <= console::screenColumns; ++column) {
            cells += readCell(row, column);
        }
        while (!cells.empty() && cells.back() == U' ') cells.pop_back();
        std::string text;
        for (const char32_t ch : cells) console::utf8Append(text, ch);
        EXPECT_EQ(text, testkit::rowText(expected, row)) << "row " << row;
        read.push_back(text);
    }
    EXPECT_EQ(read[5], std::string(19, ' ') + "1: Peliin!");
    EXPECT_EQ(read[8], std::string(19, ' ') + "4: Äänet: POIS PÄÄLTÄ");
}

TEST_F(WindowGame, ResizedItKeepsWholeScalesLetterboxedInBlack) {
    game().type("n");
    expectScreenAfter("n");
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1920, 1200}, Size{1001, 733}, Size{640, 400}, Size{1500, 1200},
                            Size{openWidth, openHeight}}) {
        game().resize(size.width, size.height);
        expectScreenAfter("n", size.width, size.height);
    }
    // Still the game's window: the keys go on working.
    game().type("5");
    expectScreenAfter("n5");
}

TEST_F(WindowGame, AltEnterTurnsFullscreenOnAndOff) {
    game().type("n");
    expectScreenAfter("n");
    game().pressAltEnter();
    expectScreenAfter("n", XServer::width, XServer::height);
    game().pressAltEnter();
    expectScreenAfter("n");
    // Alt+Enter is no key of the game's: the menu is unchanged and takes its keys.
    game().type("2");
    expectScreenAfter("n2");
}

// The right Alt is what the keyboard layout makes of it: Alt on a US layout, AltGr on a Finnish
// one. The layout is set on the server before the game starts.
class WindowGameOnLayout : public ::testing::Test {
  protected:
    void start(const std::string& layout) {
        if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
        server_.emplace();
        if (!server_->setLayout(layout)) GTEST_SKIP() << "setxkbmap " << layout << " failed";
        sound_.emplace(audio::nullDevice);
        game_.emplace(*server_, KORVALANTIS_BINARY,
                      std::vector<std::string>{"ALSA_CONFIG_PATH=" + sound_->path()});
        ASSERT_TRUE(game_->waitForWindow()) << game_->log();
    }
    WindowSession& game() { return *game_; }
    void expectScreenAfter(std::string_view keys, int width = openWidth, int height = openHeight) {
        Pixels shown;
        const std::vector<Pixels> pictures = picturesAfter(keys, width, height);
        EXPECT_TRUE(game().waitForPicture(pictures, shown))
            << "after \"" << keys << "\": " << describeDifference(shown, pictures.front()) << "\n"
            << game().log();
    }

  private:
    std::optional<XServer> server_;
    std::optional<TempFile> sound_;
    std::optional<WindowSession> game_;
};

TEST_F(WindowGameOnLayout, OnAUsLayoutTheRightAltIsAlt) {
    start("us");
    game().type("n");
    expectScreenAfter("n");
    // Alt+5 is no key of the title menu, where a plain 5 would end the game.
    game().pressWithRightAlt('5');
    game().type("2");
    expectScreenAfter("n2");
    game().pressWithRightAlt(XK_Return);
    expectScreenAfter("n2", XServer::width, XServer::height);
}

TEST_F(WindowGameOnLayout, OnAFinnishLayoutTheRightAltIsAltGr) {
    start("fi");
    game().type("n2");
    expectScreenAfter("n2");
    // AltGr+Enter is Enter, the key the plot screen waits for, and no fullscreen.
    game().pressWithRightAlt(XK_Return);
    expectScreenAfter("n2\r");
    // AltGr with the plus key types a backslash, which Alt with it would not (no key).
    game().type("2");
    expectScreenAfter("n2\r2");
    game().pressWithRightAlt(XK_plus);
    expectScreenAfter("n2\r2\\");
}

TEST_F(WindowGame, ClosingTheWindowEndsTheGameWithStatusZero) {
    game().type("n");
    expectScreenAfter("n");
    game().close();
    expectExit(EXIT_SUCCESS);
}

// The game's thread is held in the TitleTune's waits for seven seconds: the window still
// repaints what was covered, follows a resize and closes at once, the sound with it.
TEST_F(WindowGame, DuringTheTitleTuneItRepaintsResizesAndCloses) {
    game().type("n41");
    const console::Screen card = screenAfter("n1");  // the same card, waiting instead of playing
    expectPictures(picturesOf(card), "the chapter card");
    game().cover();
    expectPictures(picturesOf(card), "the chapter card, uncovered");
    game().resize(1920, 1200);
    expectPictures(picturesOf(card, 1920, 1200), "the chapter card at three times");
    game().close();
    // Long before the tune's seven seconds are over (ThreadSanitizer alone holds an exit 1 s).
    expectExit(EXIT_SUCCESS, 3s);
}

class WindowGameSignal : public WindowGame, public ::testing::WithParamInterface<int> {};

TEST_P(WindowGameSignal, EndsTheGameByTheSignalWithTheWindowGone) {
    game().type("n");
    expectScreenAfter("n");
    game().signal(GetParam());
    const auto ending = game().waitForExit(5s);
    ASSERT_TRUE(ending) << "still running";
    EXPECT_TRUE(ending->killedBy(GetParam())) << ending->describe() << "\n" << game().log();
}

INSTANTIATE_TEST_SUITE_P(E2e, WindowGameSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

// ---- System calls that fail while the window opens ----

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

struct OpeningFault {
    const char* name;
    const char* call;
    const char* error;
    int from;
    std::string_view says;  // part of the one line on standard error
};

void PrintTo(const OpeningFault& fault, std::ostream* out) {
    *out << fault.name;
}

const OpeningFault openingFaults[] = {
    {"WindowThreadNotStarted", "pthread_create", "EAGAIN", 1, "unavailable"},
    // The window thread already runs then: it is stopped and joined before the error leaves.
    {"SignalThreadNotStarted", "pthread_create", "EAGAIN", 2, "unavailable"},
    // The desktop is there: no "needs a desktop" and status 2, but an error of the game's own.
    {"SignalsNotWatched", "signalfd", "EMFILE", 1, posix::signalsNotWatched},
};

class WindowOpeningFails : public ::testing::TestWithParam<OpeningFault> {};

// Whatever fails ends the game with status 1 and one line saying why, never an abort.
TEST_P(WindowOpeningFails, EndsWithStatusOneAndOneLine) {
    if (sanitized) GTEST_SKIP() << "a sanitizer's runtime cannot follow a preload";
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const OpeningFault& c = GetParam();
    const XServer server;
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY,
                       {"ALSA_CONFIG_PATH=" + sound.path(), std::string("LD_PRELOAD=") + FAULT_SHIM,
                        std::string("FAULT_CALL=") + c.call, std::string("FAULT_ERRNO=") + c.error,
                        "FAULT_FROM=" + std::to_string(c.from)});
    const auto ending = game.waitForExit(5s);
    ASSERT_TRUE(ending) << "still running";
    const std::string log = game.log();
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe() << "\n" << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(E2e, WindowOpeningFails, ::testing::ValuesIn(openingFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// The state letter of a thread, from /proc/<pid>/task/<tid>/stat, after the name in parentheses.
char threadState(pid_t pid, pid_t thread) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread) +
                       "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// The game's thread waits for a key while its every poll fails: it pauses between tries, so it
// is seen asleep (a spinning thread never is), and the window still closes the game.
TEST(WindowGamePollFails, TheWaitingGameThreadPausesBetweenTries) {
    if (sanitized) GTEST_SKIP() << "a sanitizer's runtime cannot follow a preload";
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server;
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY,
                       {"ALSA_CONFIG_PATH=" + sound.path(), std::string("LD_PRELOAD=") + FAULT_SHIM,
                        "FAULT_CALL=poll", "FAULT_ERRNO=ENOMEM", "FAULT_TIMES=always",
                        "FAULT_THREAD=korvalantis"});
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    Pixels shown;
    const std::vector<Pixels> intro = picturesAfter("");
    ASSERT_TRUE(game.waitForPicture(intro, shown)) << describeDifference(shown, intro.front());
    // The main thread's id is the process's.
    bool seenAsleep = false;
    for (int i = 0; i < 100 && !seenAsleep; ++i) {
        seenAsleep = threadState(game.pid(), game.pid()) == 'S';
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(seenAsleep);
    game.close();
    const auto ending = game.waitForExit(5s);
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe() << "\n" << game.log();
}

// Started with the signal ignored (nohup, trap '' HUP), the window plays on when it comes.
TEST(WindowGameIgnoredSignal, AnEndingSignalIgnoredAtTheStartStaysIgnored) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server;
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY, {"ALSA_CONFIG_PATH=" + sound.path()}, {SIGHUP});
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    Pixels shown;
    const std::vector<Pixels> intro = picturesAfter("");
    ASSERT_TRUE(game.waitForPicture(intro, shown)) << describeDifference(shown, intro.front());
    game.signal(SIGHUP);
    game.type("n");
    const std::vector<Pixels> menu = picturesAfter("n");
    EXPECT_TRUE(game.waitForPicture(menu, shown)) << describeDifference(shown, menu.front());
    game.close();
    const auto ending = game.waitForExit(5s);
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_SUCCESS) << ending->describe() << "\n" << game.log();
}

}  // namespace
}  // namespace e2e
