// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The game in a window of its own on an X server of the test's own: every picture is compared
// pixel for pixel with the painter's picture of the same screen from the headless game.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "console/CellPainter.h"
#include "console/ConsoleTexts.h"
#include "console/Font.h"
#include "console/Utf8.h"
#include "language/Languages.h"
#include "pictures/GameIcon.h"
#include "posix/Message.h"
#include "posix/PosixTexts.h"
#include "posix/Sanitized.h"
#include "posix/Signals.h"
#include "shell/GameDriver.h"
#include "shell/Texts.h"
#include "tests/e2e/AudioSetups.h"
#include "tests/e2e/PtySession.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/WindowSession.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ShortestGame.h"
#include "window/WindowModule.h"
#include "window/WindowTexts.h"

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
    XServer& server() { return *server_; }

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
    expectScreenAfter("n", XServer::defaultWidth, XServer::defaultHeight);
    game().pressAltEnter();
    expectScreenAfter("n");
    // Alt+Enter is no key of the game's: the menu is unchanged and takes its keys.
    game().type("2");
    expectScreenAfter("n2");
}

// What the window shows while it is too small for the frame: the notice, painted as the game's
// screens are, from its top-left corner.
Pixels noticePicture(int width, int height, std::string_view notice = window::texts::tooSmall) {
    console::Screen screen;
    screen.print(notice, console::LineEnd::none);
    console::IndexedFrame frame;
    console::paintScreen(frame, screen, console::BlinkPhase::shown);
    return windowPixels(frame, width, height);
}

void expectNotice(WindowSession& game, int width, int height) {
    Pixels shown;
    const Pixels notice = noticePicture(width, height);
    EXPECT_TRUE(game.waitForPicture({notice}, shown)) << describeDifference(shown, notice);
}

// No window manager keeps it from getting smaller than the frame (nor does a tiling one): it
// then says so, and the game goes on behind the notice, whole again once there is room.
TEST_F(WindowGame, BelowTheFrameItShowsTheTooSmallNoticeUntilThereIsRoomAgain) {
    game().type("n");
    expectScreenAfter("n");
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{639, 400}, Size{640, 399}, Size{1280, 300}, Size{200, 50}}) {
        game().resize(size.width, size.height);
        expectPictures({noticePicture(size.width, size.height)},
                       std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    game().type("2");  // the story, behind the notice
    game().resize(640, 400);
    expectScreenAfter("n2", 640, 400);
    game().resize(openWidth, openHeight);
    expectScreenAfter("n2");
}

// In English the notice is English too.
TEST(WindowInEnglish, TheTooSmallNoticeInEnglish) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server;
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY,
                       {"ALSA_CONFIG_PATH=" + sound.path(), "LANGUAGE=en"});
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    game.resize(639, 400);
    const std::string_view english = language::translationInto("en")(window::texts::tooSmall);
    ASSERT_NE(english, window::texts::tooSmall);
    Pixels shown;
    const Pixels notice = noticePicture(639, 400, english);
    EXPECT_TRUE(game.waitForPicture({notice}, shown)) << describeDifference(shown, notice);
}

// A screen smaller than the frame (600x380), under a window manager that puts a title bar round
// the window: the window fits on the screen, title bar and all, with its bottom rows on it, and
// says in its own terms that it needs 640x400 pixels.
TEST(WindowOnASmallScreen, FitsTheScreenAndSaysWhatItNeeds) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    if (!onPath("openbox")) GTEST_SKIP() << "openbox is not installed";
    const XServer server(24, 600, 380);
    XDesktop desktop(server.display());
    desktop.launch({"openbox", "--config-file", "/dev/null"}, {});
    ASSERT_TRUE(waitForWindowManager(server)) << "openbox did not start";
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY, {"ALSA_CONFIG_PATH=" + sound.path()});
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    const auto fits = [&] {
        const WindowSession::Frame f = game.frame();
        return f.framed && f.x >= 0 && f.y >= 0 && f.x + f.width <= server.width() &&
               f.y + f.height <= server.height();
    };
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!fits() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    const WindowSession::Frame f = game.frame();
    ASSERT_TRUE(fits()) << "the frame is " << f.width << "x" << f.height << " at " << f.x << ","
                        << f.y;
    // The frame follows the window's size, which is the one in the picture from here on.
    expectNotice(game, f.windowWidth, f.windowHeight);
    EXPECT_EQ(game.log(), "");
}

using Clock = std::chrono::steady_clock;

// The game takes no mouse: the pointer goes three seconds after it last moved, at once when the
// window turns fullscreen, and comes back whenever it moves.
TEST_F(WindowGame, ThePointerHidesWhenStillAndInFullscreenAndComesBackWhenMoved) {
    game().type("n");
    expectScreenAfter("n");
    const auto waitForPointer = [this](bool shown, std::chrono::milliseconds patience) {
        const auto deadline = Clock::now() + patience;
        while (game().pointerShown() != shown) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    };
    game().movePointer(100, 100);
    ASSERT_TRUE(waitForPointer(false, 10s)) << "the pointer never went";

    // Nothing hides it now but this move's three seconds.
    const auto moved = Clock::now();
    game().movePointer(200, 150);
    ASSERT_TRUE(waitForPointer(true, 5s)) << "a move did not bring the pointer back";
    ASSERT_TRUE(waitForPointer(false, 10s)) << "the pointer stayed";
    EXPECT_GE(Clock::now() - moved, 3s) << "the pointer went before three seconds were over";

    const auto movedAgain = Clock::now();
    game().movePointer(300, 200);
    ASSERT_TRUE(waitForPointer(true, 5s));
    game().pressAltEnter();
    ASSERT_TRUE(waitForPointer(false, 10s)) << "the pointer stayed in fullscreen";
    // The window grew under the still pointer on its way to fullscreen: that was no move.
    EXPECT_LT(Clock::now() - movedAgain, 3s) << "fullscreen did not hide the pointer at once";
    expectScreenAfter("n", XServer::defaultWidth, XServer::defaultHeight);
    EXPECT_FALSE(game().pointerShown()) << "the pointer came back by itself in fullscreen";
    game().movePointer(400, 300);
    EXPECT_TRUE(waitForPointer(true, 5s)) << "a move in fullscreen did not bring it back";

    game().pressAltEnter();
    expectScreenAfter("n");
}

// The value of a key in the desktop entry's main group, or nothing.
std::string desktopEntryValue(std::string_view key) {
    std::ifstream entry(KORVALANTIS_DESKTOP_ENTRY);
    bool inMainGroup = false;
    for (std::string line; std::getline(entry, line);) {
        if (line.starts_with('[')) inMainGroup = line == "[Desktop Entry]";
        if (inMainGroup && line.starts_with(key) && line.size() > key.size() &&
            line[key.size()] == '=') {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// Desktops find a window's menu entry, and with it its name and icon, by the window's class:
// the entry names the class, and the class is the entry's id, for desktops that look no
// further.
TEST_F(WindowGame, ItsClassIsTheDesktopEntrys) {
    const std::string entryClass = desktopEntryValue("StartupWMClass");
    EXPECT_EQ(entryClass + ".desktop",
              std::filesystem::path(KORVALANTIS_DESKTOP_ENTRY).filename().string());
    const auto [name, windowClass] = game().windowClass();
    EXPECT_EQ(name, entryClass);
    EXPECT_EQ(windowClass, entryClass);
}

// The taskbar's icon is the game's own, pixel for pixel, transparency included.
TEST_F(WindowGame, CarriesTheGamesIcon) {
    const std::vector<std::uint32_t> icon = game().windowIcon();
    ASSERT_GE(icon.size(), 2U) << "no _NET_WM_ICON";
    const auto width = static_cast<int>(icon[0]);
    const auto height = static_cast<int>(icon[1]);
    ASSERT_EQ(width, height);
    const pictures::Image expected = pictures::gameIcon(width);
    ASSERT_EQ(icon.size(), 2U + static_cast<std::size_t>(width * height));
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const pictures::Rgba p = expected.pixel(x, y);
            const std::uint32_t argb = (std::uint32_t{p.alpha} << 24U) |
                                       (std::uint32_t{p.red} << 16U) |
                                       (std::uint32_t{p.green} << 8U) | p.blue;
            differing += icon[2U + static_cast<std::size_t>(y * width + x)] != argb ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "of the icon's " << width << "x" << height << " pixels";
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
    expectScreenAfter("n2", XServer::defaultWidth, XServer::defaultHeight);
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

// On a 4K screen it opens at four times the frame, 2560x1600: about two thirds of the screen.
TEST(WindowGameBigScreen, OpensAtFourTimesTheFrameOnA4kScreen) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server(24, 3840, 2160);
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY, {"ALSA_CONFIG_PATH=" + sound.path()});
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    Pixels shown;
    const std::vector<Pixels> intro = picturesAfter("", 2560, 1600);
    EXPECT_TRUE(game.waitForPicture(intro, shown)) << describeDifference(shown, intro.front());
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

// Those sent by hand, and some whose default action ends a program though nobody types them: a
// user's, a timer's, a limit's.
INSTANTIATE_TEST_SUITE_P(E2e, WindowGameSignal,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM, SIGXCPU),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

// ---- Endings that owe nothing to SDL or the X server ----

// A stopped server takes no request and sends no event, so nothing that goes through SDL can
// happen: the signal ends the game all the same, at once.
TEST_F(WindowGame, AnEndingSignalEndsTheGameWhileTheXServerIsStopped) {
    game().type("n");
    expectScreenAfter("n");
    server().stop();
    game().signal(SIGTERM);
    const auto ending = game().waitForExit(1s);
    server().resume();
    ASSERT_TRUE(ending) << "still running 1 s after SIGTERM";
    EXPECT_TRUE(ending->killedBy(SIGTERM)) << ending->describe() << "\n" << game().log();
}

// Killed while the credits roll, so that the game's thread hands over cells as the window thread
// reads events: whichever meets the broken connection first, the game says so once.
TEST_F(WindowGame, LosingTheXServerEndsTheGameWithOneLineOfItsOwn) {
    const std::vector<Pixels> intro = picturesAfter("");
    Pixels shown;
    ASSERT_TRUE(game().waitForPicture(intro, shown)) << describeDifference(shown, intro.front());
    game().type("y");
    EXPECT_TRUE(game().waitUntilShown(
        [&](const Pixels& p) { return std::ranges::find(intro, p) == intro.end(); }, shown))
        << "the roll did not begin";
    game().forgetDisplay();
    const std::string display = server().display();
    server().kill();
    expectExit(EXIT_FAILURE);
    EXPECT_EQ(game().log(),
              posix::messageLine(std::string(window::texts::displayLost) + "DISPLAY=" + display,
                                 window::texts::connectionBroken));
}

// ---- System calls that fail while the window opens ----

using posix::sanitized;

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
    {"WindowThreadNotStarted", "pthread_create", "EAGAIN", 1,
     "korvalantis: cannot start the window: Resource temporarily unavailable"},
    // The window thread already runs then: it is stopped and joined before the error leaves.
    {"SignalThreadNotStarted", "pthread_create", "EAGAIN", 2,
     "korvalantis: cannot start the window's signal watch: Resource temporarily unavailable"},
    // The desktop is there: no "needs a desktop" and status 2, but an error of the game's own.
    {"SignalsNotWatched", "signalfd", "EMFILE", 1, posix::texts::signalsNotWatched},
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

// ---- A display named that gives no window ----

// A display number with no server: no socket and no lock of one.
std::string unusedDisplay() {
    for (int n = 5000;; ++n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
            !std::filesystem::exists("/tmp/.X" + number + "-lock")) {
            return ":" + number;
        }
    }
}

// The program chose the window, launched as from a desktop menu, and the window cannot open:
// one line says where and why (SDL's reason after the last colon), the status is 1, and nothing
// else is written, no escape sequences into the output.
void expectNotOpened(WindowSession& game, const std::string& where) {
    const auto ending = game.waitForExit(10s);
    ASSERT_TRUE(ending) << "still running";
    const std::string log = game.log();
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe() << "\n" << log;
    const std::string start =
        std::string(posix::speaker) + std::string(window::texts::notOpened) + where + ": ";
    EXPECT_TRUE(log.starts_with(start) && log.size() > start.size() + 1) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(log.ends_with("\n")) << log;
}

TEST(WindowNotOpened, NoServerAtTheDisplay) {
    const std::string display = unusedDisplay();
    WindowSession game(KORVALANTIS_BINARY, {"DISPLAY=" + display});
    expectNotOpened(game, "DISPLAY=" + display);
}

TEST(WindowNotOpened, AnEightBitServer) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server(8);
    WindowSession game(server, KORVALANTIS_BINARY);
    expectNotOpened(game, "DISPLAY=" + server.display());
}

TEST(WindowNotOpened, AWaylandDisplayWithNoCompositor) {
    const std::filesystem::path runtime = std::filesystem::temp_directory_path() /
                                          ("korvalantis-wayland-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    {
        WindowSession game(KORVALANTIS_BINARY, {"WAYLAND_DISPLAY=korvalantis-nowhere",
                                                "XDG_RUNTIME_DIR=" + runtime.string()});
        expectNotOpened(game, "WAYLAND_DISPLAY=korvalantis-nowhere");
    }
    std::filesystem::remove_all(runtime);
}

// Without a runtime folder Wayland cannot be reached: it is not tried, so libwayland says
// nothing of its own, and the one line says why.
TEST(WindowNotOpened, AWaylandDisplayWithoutARuntimeFolder) {
    WindowSession game(KORVALANTIS_BINARY, {"WAYLAND_DISPLAY=wayland-0"});
    const auto ending = game.waitForExit(10s);
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->exitCode(), EXIT_FAILURE) << ending->describe();
    EXPECT_EQ(game.log(), posix::messageLine(
                              std::string(window::texts::notOpened) + "WAYLAND_DISPLAY=wayland-0",
                              window::texts::noRuntimeFolder));
}

// SDL that cannot be loaded, here a library of no bytes where SDL should be, as a half-finished
// upgrade may leave it.
class BrokenSdl : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "libSDL2-2.0.so.0").flush();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    [[nodiscard]] std::string libraryPath() const { return "LD_LIBRARY_PATH=" + folder_.string(); }

  private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("korvalantis-broken-sdl-" + std::to_string(::getpid()));
};

// The window that cannot load its module says so, naming the library that failed.
TEST_F(BrokenSdl, TheWindowCannotOpenAndSaysWhy) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server;
    WindowSession game(server, KORVALANTIS_BINARY, {libraryPath()});
    expectNotOpened(game, "DISPLAY=" + server.display());
    EXPECT_NE(game.log().find("libSDL2-2.0.so.0"), std::string::npos) << game.log();
}

// A game in a terminal never loads SDL: it plays on.
TEST_F(BrokenSdl, AGameInATerminalPlaysOn) {
    SpawnOptions options;
    options.environment.push_back(libraryPath());
    PtySession game(KORVALANTIS_BINARY, options);
    EXPECT_TRUE(game.waitForText(10, 1, shell::texts::introQuestion)) << game.screen().dump();
}

// The program without its window's module, as the game's package is installed without the
// window's: a copy of the program in a folder of its own, where its run path finds no module.
class NoWindowModule : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(KORVALANTIS_BINARY, program());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    [[nodiscard]] std::string program() const { return (folder_ / "korvalantis").string(); }

  private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("korvalantis-no-window-" + std::to_string(::getpid()));
};

// Launched as from a desktop, its one line names the package that installs the window.
TEST_F(NoWindowModule, TheWindowNamesThePackageThatGivesIt) {
    const std::string display = unusedDisplay();
    WindowSession game(program(), {"DISPLAY=" + display});
    expectNotOpened(game, "DISPLAY=" + display);
    EXPECT_TRUE(game.log().ends_with(": " + std::string(window::moduleFile) +
                                     std::string(window::texts::moduleMissing) + "\n"))
        << game.log();
}

// In a terminal the game needs no module: it plays on.
TEST_F(NoWindowModule, AGameInATerminalPlaysOn) {
    PtySession game(program());
    EXPECT_TRUE(game.waitForText(10, 1, shell::texts::introQuestion)) << game.screen().dump();
}

// A module of another build on LD_LIBRARY_PATH, here a file of no bytes under the module's name,
// does not stand in for the program's own, which is found first: the window opens.
TEST(WindowModuleLookup, TheProgramsOwnModuleComesBeforeOneOnTheLibraryPath) {
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("korvalantis-stray-module-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / window::moduleFile).flush();
    {
        const XServer server;
        const TempFile sound(audio::nullDevice);
        WindowSession game(
            server, KORVALANTIS_BINARY,
            {"ALSA_CONFIG_PATH=" + sound.path(), "LD_LIBRARY_PATH=" + folder.string()});
        ASSERT_TRUE(game.waitForWindow()) << game.log();
        Pixels shown;
        const std::vector<Pixels> intro = picturesAfter("");
        EXPECT_TRUE(game.waitForPicture(intro, shown)) << describeDifference(shown, intro.front());
    }
    std::filesystem::remove_all(folder);
}

// The game started with one system call of its made to fail, or to bring a signal.
std::vector<std::string> injecting(const TempFile& sound, std::vector<std::string> fault) {
    fault.push_back("ALSA_CONFIG_PATH=" + sound.path());
    fault.push_back(std::string("LD_PRELOAD=") + FAULT_SHIM);
    return fault;
}

// Waits until the window shows the screen after `keys`, typing them first.
::testing::AssertionResult reaches(WindowSession& game, std::string_view keys) {
    game.type(keys);
    Pixels shown;
    const std::vector<Pixels> wanted = picturesAfter(keys);
    if (game.waitForPicture(wanted, shown)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "after \"" << keys << "\": " << describeDifference(shown, wanted.front());
}

// A signal that comes while the game ends, once its signal watch has stopped (here as the window
// thread is joined), still ends it by the signal's default action.
TEST(WindowGameEnding, ASignalAsTheGameEndsEndsItByTheSignal) {
    if (sanitized) GTEST_SKIP() << "a sanitizer's runtime cannot follow a preload";
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const XServer server;
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY,
                       injecting(sound, {"FAULT_CALL=pthread_join", "FAULT_JOINED=korv-window",
                                         "FAULT_SIGNAL=TERM"}));
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(reaches(game, "n5"));  // the farewell
    game.type("x");
    const auto ending = game.waitForExit(5s);
    ASSERT_TRUE(ending) << "still running";
    EXPECT_TRUE(ending->killedBy(SIGTERM)) << ending->describe() << "\n" << game.log();
}

enum class Outcome { playsOn, hangsUp };

struct SignalPollFault {
    const char* name;
    const char* error;
    const char* times;
    Outcome outcome;
};

void PrintTo(const SignalPollFault& fault, std::ostream* out) {
    *out << fault.name;
}

const SignalPollFault signalPollFaults[] = {
    {"OutOfMemoryForGood", "ENOMEM", "always", Outcome::hangsUp},
    {"OnceInvalid", "EINVAL", "1", Outcome::hangsUp},
    {"AFewTimesInterrupted", "EINTR", "3", Outcome::playsOn},
};

class WindowSignalPollFails : public ::testing::TestWithParam<SignalPollFault> {};

// The signal thread's poll fails as the terminal's keyboard thread's may, with the same outcome:
// a failure that passes is waited out and the signal still ends the game; one that does not
// pass, or goes on for seconds, ends it as a terminal that hung up. Never a game that no signal
// can end.
TEST_P(WindowSignalPollFails, TheGameEndsByTheSignalOrAsAHangUp) {
    if (sanitized) GTEST_SKIP() << "a sanitizer's runtime cannot follow a preload";
    if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    const SignalPollFault& c = GetParam();
    const XServer server;
    const TempFile sound(audio::nullDevice);
    WindowSession game(server, KORVALANTIS_BINARY,
                       injecting(sound, {"FAULT_CALL=poll", "FAULT_THREAD=korv-signals",
                                         std::string("FAULT_ERRNO=") + c.error,
                                         std::string("FAULT_TIMES=") + c.times}));
    // The game may hang up before its window shows.
    const bool shown = game.waitForWindow();
    if (c.outcome == Outcome::playsOn) {
        ASSERT_TRUE(shown && reaches(game, "")) << game.log();
    }
    game.signal(SIGTERM);
    const auto ending = game.waitForExit(5s);
    ASSERT_TRUE(ending) << "still running";
    const int by = c.outcome == Outcome::hangsUp ? SIGHUP : SIGTERM;
    EXPECT_TRUE(ending->killedBy(by)) << ending->describe() << "\n" << game.log();
    // A hang-up of the game's own says why, in one line.
    const std::string log = game.log();
    if (c.outcome == Outcome::hangsUp) {
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(log.starts_with(std::string(posix::speaker) +
                                    std::string(posix::texts::signalsNotWatched)))
            << log;
    } else {
        EXPECT_EQ(log, "");
    }
}

INSTANTIATE_TEST_SUITE_P(E2e, WindowSignalPollFails, ::testing::ValuesIn(signalPollFaults),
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
