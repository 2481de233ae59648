// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/CellPainter.h"
#include "tests/e2e/PtySession.h"

struct _XDisplay;

namespace e2e {

// A window's pixels as 0xRRGGBB, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    bool operator==(const Pixels&) const = default;
};

// What a window of this size shows for a frame: the frame scaled by the largest whole number
// that fits, centred, black around it; the palette's exact colours.
Pixels windowPixels(const console::IndexedFrame& frame, int width, int height);

// Where and how much two pictures differ, for failure messages.
std::string describeDifference(const Pixels& shown, const Pixels& expected);

// An X server of the test's own: Xvfb on a display number it picks itself, no window manager.
class XServer {
  public:
    static constexpr int defaultWidth = 1920;
    static constexpr int defaultHeight = 1200;

    // Whether Xvfb is installed; tests skip without it.
    static bool available();
    // Colours of `depth` bits a pixel on a screen of width x height; throws std::runtime_error
    // when the server does not come up.
    explicit XServer(int depth = 24, int width = defaultWidth, int height = defaultHeight);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    [[nodiscard]] const std::string& display() const { return display_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // The keyboard layout, as `setxkbmap LAYOUT` sets it; false when that fails.
    [[nodiscard]] bool setLayout(const std::string& layout) const;

    // Stopped (SIGSTOP), the server takes no request until it is continued.
    void stop() const;
    void resume() const;
    // Gone for good, as a crashed server or a closed session; waits until it is.
    void kill();

  private:
    int width_;
    int height_;
    pid_t pid_ = -1;
    std::string display_;
};

// Until a window manager runs on the server (it says so on the root window).
bool waitForWindowManager(const XServer& server, std::chrono::milliseconds timeout = patience);

// The built game started as a desktop launcher starts it (no terminal; standard input
// /dev/null), driven through XTEST and captured with XGetImage on a connection of the test's
// own. That connection also does the one thing a window manager would: it grants and ends the
// fullscreen state that the window asks for.
class WindowSession {
  public:
    // `ignoredSignals` are ignored in the game from its start, as nohup or a shell's trap does.
    WindowSession(const XServer& server, const std::string& program,
                  const std::vector<std::string>& environment = {},
                  const std::vector<int>& ignoredSignals = {});
    // Started with no X server of the test's and no connection to one: for a game whose window
    // is not to open, `environment` naming the displays. Only the ending and the log can be seen.
    WindowSession(const std::string& program, const std::vector<std::string>& environment);
    ~WindowSession();  // kills the game if it still runs
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Until the game's window is on the screen.
    bool waitForWindow(std::chrono::milliseconds timeout = patience);
    // Each character as a key press: lowercase letters, digits, and 27 for Esc.
    void type(std::string_view keys);
    // Alt+Enter.
    void pressAltEnter();
    // The key of the keysym with the right Alt key held, whatever the layout makes of it.
    void pressWithRightAlt(unsigned long keysym);
    // Where the window is on the screen with what a window manager puts round it (its frame, or
    // the window alone without one), and the window's own size.
    struct Frame {
        int x, y, width, height;
        int windowWidth, windowHeight;
        bool framed;
    };
    [[nodiscard]] Frame frame() const;
    [[nodiscard]] std::optional<Pixels> capture();
    // A part of the window, in its own pixels.
    [[nodiscard]] std::optional<Pixels> capture(int x, int y, int width, int height);
    // Captures until the window shows one of `pictures`; `last` keeps the last capture.
    bool waitForPicture(const std::vector<Pixels>& pictures, Pixels& last,
                        std::chrono::milliseconds timeout = patience);
    // Captures until `done` holds for what the window shows.
    bool waitUntilShown(const std::function<bool(const Pixels&)>& done, Pixels& last,
                        std::chrono::milliseconds timeout = patience);
    // Resized from outside, as a user drags its border.
    void resize(int width, int height);
    // A window is put over it and taken away again: its picture must be drawn anew.
    void cover();
    // The close button, as a window manager sends it.
    void close();
    // The mouse pointer moved to this point of the window.
    void movePointer(int x, int y);
    // Whether the pointer over the window shows anything: a hidden one is all transparent.
    [[nodiscard]] bool pointerShown();
    // The window's class, as WM_CLASS holds it: the instance's name and the class's.
    [[nodiscard]] std::pair<std::string, std::string> windowClass() const;
    // The window's _NET_WM_ICON: width, height, then 0xAARRGGBB pixels row by row.
    [[nodiscard]] std::vector<std::uint32_t> windowIcon() const;
    void signal(int signal) const;
    // The server is about to go away: the test's own connection goes with it, unused from now.
    void forgetDisplay();
    std::optional<Ending> waitForExit(std::chrono::milliseconds timeout = patience);
    [[nodiscard]] pid_t pid() const { return pid_; }
    // What the game wrote on standard output and standard error.
    [[nodiscard]] std::string log() const;

  private:
    void start(const std::string& program, const std::vector<std::string>& environment,
               const std::vector<int>& ignoredSignals);
    void serve();
    void pressKey(unsigned long keysym, unsigned char modifierKey = 0);

    _XDisplay* x_ = nullptr;
    unsigned long window_ = 0;
    pid_t pid_ = -1;
    std::optional<Ending> ending_;
    std::string logPath_;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool fullscreen_ = false;
    int savedX_ = 0, savedY_ = 0, savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace e2e
