// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tests/e2e/WindowSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "console/FramePlacement.h"
#include "console/Palette.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs an X server and the game's program as child processes, and plays the user and part of a
// window manager towards the game's window. XServer starts Xvfb and learns its display number
// through a pipe; WindowSession connects to that display and starts the program with its output in
// a log file. waitForWindow() has to set window_ before the calls that act on the window. Input
// goes in through XTest, and capture() brings pixels back in the form windowPixels() builds, so
// the two compare directly. Once the program is reaped, ending_ holds its result and pid_ is no
// longer signalled.
constexpr const char* xvfb = "/usr/bin/Xvfb";
constexpr const char* windowTitle = "Korvalantis";
// LeakSanitizer's and ThreadSanitizer's are passed on with the window's suppressions added.
constexpr const char* passedOn[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS"};

// Row by row. indexOf(0, height, width) is one past the last pixel, so it also serves as the pixel
// count: 640 by 400 gives 256000.
std::size_t indexOf(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

// Packs the colour as 0xRRGGBB, the layout capture() also produces.
std::uint32_t rgbOf(std::uint8_t colour) {
    const console::Rgb c = console::cgaPalette[colour];
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

// A window that went away under a request is an answer, not a reason to end the test.
int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// The signal mask and ignored signals survive an exec, so without this a child would start with
// whatever the test runner had set. The calls for SIGKILL and SIGSTOP fail, which does no harm.
void resetSignals() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
}

// Asks before it looks at the clock, so a timeout of 0 still finds a child that has already ended.
// An empty result means still running or that waitpid failed; a filled one means the child is
// reaped and its pid must not be used again.
std::optional<Ending> reapWithin(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return Ending{status};
        if (done < 0 || Clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
}

std::string windowName(Display* x, Window window) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(x, window, &name) != 0 && name != nullptr) result = name;
    if (name != nullptr) XFree(name);
    return result;
}

}  // namespace

// Works backwards from each window pixel to the frame pixel it shows. With place.left 10 and scale
// 2, x 10 and 11 both show frame column 0, and x 12 shows column 1. Pixels outside the placed
// frame keep the 0 they were filled with, a black border.
Pixels windowPixels(const console::IndexedFrame& frame, int width, int height) {
    Pixels pixels{width, height, std::vector<std::uint32_t>(indexOf(0, height, width), 0)};
    const console::FramePlacement place = console::placeFrame({width, height});
    for (int y = 0; y < height; ++y) {
        const int fy = y - place.top;
        // Tested before the division, which would round a small negative offset to 0 and repeat
        // the frame's edge in the border.
        if (fy < 0 || fy >= console::frameHeight * place.scale) continue;
        for (int x = 0; x < width; ++x) {
            const int fx = x - place.left;
            if (fx < 0 || fx >= console::frameWidth * place.scale) continue;
            pixels.rgb[indexOf(x, y, width)] = rgbOf(frame.at(fx / place.scale, fy / place.scale));
        }
    }
    return pixels;
}

std::string describeDifference(const Pixels& shown, const Pixels& expected) {
    std::ostringstream out;
    // The sizes must agree first, as the loop below uses one index for both pixel vectors.
    if (shown.width != expected.width || shown.height != expected.height) {
        out << "window is " << shown.width << "x" << shown.height << ", expected " << expected.width
            << "x" << expected.height;
        return out.str();
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.rgb.size(); ++i) {
        if (shown.rgb[i] == expected.rgb[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return "no difference";
    // Turns the index back into a position: at width 640, index 1290 is x 10, y 2.
    const auto x = static_cast<int>(first % static_cast<std::size_t>(shown.width));
    const auto y = static_cast<int>(first / static_cast<std::size_t>(shown.width));
    out << differing << " pixels differ, the first at x " << x << ", y " << y << ": shown #"
        << std::hex << shown.rgb[first] << ", expected #" << expected.rgb[first];
    return out.str();
}

// ---- XServer ----

bool XServer::available() {
    return ::access(xvfb, X_OK) == 0;
}

XServer::XServer(int depth, int width, int height) : width_(width), height_(height) {
    std::array<int, 2> report{};
    // Close-on-exec keeps both pipe ends out of Xvfb, apart from the copy made as descriptor 3,
    // which -displayfd names.
    if (::pipe2(report.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        resetSignals();
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, STDIN_FILENO);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::dup2(report[1], 3);  // without close-on-exec
        const std::string screen =
            std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
        ::execl(xvfb, xvfb, "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(report[1]);
    std::string number;
    const auto deadline = Clock::now() + 30s;
    // Xvfb writes its display number and a newline, so "99\n" leaves "99" here and ":99" in
    // display_. Polling in steps of 100 ms lets the 30 s limit take effect when nothing arrives.
    while (Clock::now() < deadline) {
        pollfd p{report[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char ch = 0;
        // The parent has closed its own write end, so if Xvfb dies, read returns 0 and the loop
        // ends early.
        if (::read(report[0], &ch, 1) != 1 || ch == '\n') break;
        number += ch;
    }
    ::close(report[0]);
    // The child is killed and reaped here because a constructor that throws gets no destructor
    // call.
    if (number.empty()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + number;
}

// Runs setxkbmap against this display and returns true just for exit code 0; a missing program
// ends with 127 and so gives false. Its stderr is left open, so its complaints show up in the
// test's output.
bool XServer::setLayout(const std::string& layout) const {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        resetSignals();
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, STDIN_FILENO);
        ::dup2(quiet, STDOUT_FILENO);
        ::execlp("setxkbmap", "setxkbmap", "-display", display_.c_str(), layout.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A helper that hangs, for instance because the server is stopped, is killed and reaped after
    // 10 s.
    const auto ending = reapWithin(pid, 10s);
    if (!ending) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return false;
    }
    return ending->exitCode() == 0;
}

XServer::~XServer() {
    // kill() has already reaped the server and set pid_ to -1. Passing that to ::kill would signal
    // every process it may reach.
    if (pid_ < 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    // SIGCONT went first because a server still held by stop() would not act on SIGTERM. It gets 5
    // s to end by itself before SIGKILL.
    if (!reapWithin(pid_, 5s)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Freezes the server with its connections open. An X call here that waits for a reply then blocks
// until resume(), so a test must not make one in between.
void XServer::stop() const {
    ::kill(pid_, SIGSTOP);
}

void XServer::resume() const {
    ::kill(pid_, SIGCONT);
}

// Ends the server without any goodbye to its clients. A session connected to it needs
// forgetDisplay() before it is destroyed, or its destructor would talk to a server that is gone.
void XServer::kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// ---- WindowSession ----

WindowSession::WindowSession(const XServer& server, const std::string& program,
                             const std::vector<std::string>& environment,
                             const std::vector<int>& ignoredSignals) {
    // Xlib has one error handler for the whole process, so this holds for other connections too.
    // Its default would print the error and exit.
    XSetErrorHandler(ignoreErrors);
    x_ = XOpenDisplay(server.display().c_str());
    if (x_ == nullptr) throw std::runtime_error("cannot connect to " + server.display());
    // Requests to the window manager come to the root window.
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    // Makes sure the server has the event selection before the program starts, so that an early
    // request to the window manager is not missed.
    XSync(x_, False);
    screenWidth_ = DisplayWidth(x_, DefaultScreen(x_));
    screenHeight_ = DisplayHeight(x_, DefaultScreen(x_));
    std::vector<std::string> env = {"DISPLAY=" + server.display()};
    env.insert(env.end(), environment.begin(), environment.end());
    start(program, env, ignoredSignals);
}

// Opens no display connection of its own, so the process side fits such a session: signal(),
// waitForExit() and log(), not the calls on the window.
WindowSession::WindowSession(const std::string& program,
                             const std::vector<std::string>& environment) {
    start(program, environment, {});
}

void WindowSession::start(const std::string& program, const std::vector<std::string>& environment,
                          const std::vector<int>& ignoredSignals) {
    // The process id and the clock's count keep the logs of parallel test runs and of successive
    // sessions apart.
    logPath_ = (std::filesystem::temp_directory_path() /
                ("korvalantis-window-" + std::to_string(::getpid()) + "-" +
                 std::to_string(Clock::now().time_since_epoch().count()) + ".log"))
                   .string();
    // This list becomes the program's whole environment. Nothing of the test's own, such as HOME,
    // gets through unless it is named here or given by the caller.
    std::vector<std::string> env = {"LANG=C.UTF-8"};
    for (const char* name : passedOn) {
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    // The suppressions are used in silence: what the game says is the test's to read.
    for (const auto& [name, file] : {std::pair{"LSAN_OPTIONS", KORVALANTIS_LSAN_SUPPRESSIONS},
                                     std::pair{"TSAN_OPTIONS", KORVALANTIS_TSAN_SUPPRESSIONS}}) {
        std::string options = std::string(name) + "=";
        if (const char* given = std::getenv(name)) options += std::string(given) + ":";
        env.push_back(options + "suppressions=" + file + ":print_suppressions=0");
    }
    env.insert(env.end(), environment.begin(), environment.end());
    // The pointers lead into the strings of `env`, so `env` must not change from here on. All of
    // this is built before the fork because in the child of a threaded process the heap's lock may
    // be held by a thread that no longer exists.
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programCopy = program;
    std::array<char*, 2> argv{programCopy.data(), nullptr};

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        resetSignals();
        // Must follow resetSignals(), which would undo it. An ignored signal stays ignored across
        // execve, unlike one with a handler.
        for (const int s : ignoredSignals) ::signal(s, SIG_IGN);
        ::setsid();  // no controlling terminal, as from a desktop menu
        const int input = ::open("/dev/null", O_RDONLY);
        const int log = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(input, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

WindowSession::~WindowSession() {
    // Without an ending the child has not been reaped, so it is killed and collected here. The log
    // file goes as well, so a test has to read log() while the session exists.
    if (!ending_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (x_ != nullptr) XCloseDisplay(x_);
    std::filesystem::remove(logPath_);
}

namespace {

// The game's window, shown, among the children of `parent` or, under a window manager that puts
// a frame round it, their children; 0 while there is none.
Window shownGameWindow(Display* x, Window parent, int depth) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Zero means the parent vanished between being listed and being asked, which counts as nothing
    // found.
    if (XQueryTree(x, parent, &root, &up, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        if (windowName(x, children[i]) == windowTitle &&
            XGetWindowAttributes(x, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            found = children[i];
        } else if (depth > 0) {
            // `depth` is the number of further levels to search: 2 from the root reaches its
            // children, their children and one level below. A window with the right name that is
            // not yet viewable is searched like any other.
            found = shownGameWindow(x, children[i], depth - 1);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

// Uses a connection of its own, so it can run before a session exists. A window manager that
// follows the EWMH standard sets this property on the root window, so one item in it is taken as
// the sign that it runs. False means no connection or no such sign in time.
bool waitForWindowManager(const XServer& server, std::chrono::milliseconds timeout) {
    Display* x = XOpenDisplay(server.display().c_str());
    if (x == nullptr) return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = Clock::now() + timeout;
    bool running = false;
    while (!running && Clock::now() < deadline) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        running = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType,
                                     &type, &format, &items, &after, &data) == Success &&
                  items > 0;
        if (data != nullptr) XFree(data);
        if (!running) std::this_thread::sleep_for(20ms);
    }
    XCloseDisplay(x);
    return running;
}

// Climbs from the game's window to the ancestor directly below the root, which is the window
// manager's frame if there is one. Without a frame the first step already meets the root, `top`
// stays window_ and the last field is false.
WindowSession::Frame WindowSession::frame() const {
    Window top = window_;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(x_, top, &root, &parent, &children, &count) == 0) break;
        if (children != nullptr) XFree(children);
        if (parent == root) break;
        top = parent;
    }
    XWindowAttributes outer{};
    XWindowAttributes inner{};
    XGetWindowAttributes(x_, top, &outer);
    XGetWindowAttributes(x_, window_, &inner);
    return {outer.x,
            outer.y,
            outer.width + 2 * outer.border_width,
            outer.height + 2 * outer.border_width,
            inner.width,
            inner.height,
            top != window_};
}

// Looks afresh in each round until the window is viewable, and gives up early if the program has
// ended. The found window goes into window_, which the other window calls use.
bool WindowSession::waitForWindow(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        window_ = shownGameWindow(x_, DefaultRootWindow(x_), 2);
        if (window_ != 0) {
            XSelectInput(x_, window_, StructureNotifyMask);
            return true;
        }
        if (waitForExit(0ms)) return false;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// `modifierKey` is a key code, unlike `keysym`, and 0 means none. It goes down before the key and
// up after it, as a hand would do it. The focus is set first because XTest keys go to the focused
// window, and without a window manager nobody else gives the game the focus.
void WindowSession::pressKey(unsigned long keysym, unsigned char modifierKey) {
    XSetInputFocus(x_, window_, RevertToParent, CurrentTime);
    const KeyCode key = XKeysymToKeycode(x_, keysym);
    if (modifierKey != 0) XTestFakeKeyEvent(x_, modifierKey, True, CurrentTime);
    XTestFakeKeyEvent(x_, key, True, CurrentTime);
    XTestFakeKeyEvent(x_, key, False, CurrentTime);
    if (modifierKey != 0) XTestFakeKeyEvent(x_, modifierKey, False, CurrentTime);
    XSync(x_, False);
}

void WindowSession::type(std::string_view keys) {
    for (const char ch : keys) {
        if (ch == '\x1b') {
            // Escape needs its own case: its keysym is 0xFF1B, not the character's code 0x1B. The
            // `false` becomes 0, no modifier.
            pressKey(XK_Escape, false);
        } else {
            pressKey(static_cast<unsigned char>(ch), false);  // Latin-1 keysyms are the codes
        }
    }
}

void WindowSession::pressAltEnter() {
    pressKey(XK_Return, XKeysymToKeycode(x_, XK_Alt_L));
}

void WindowSession::pressWithRightAlt(unsigned long keysym) {
    // The right Alt's key code in the evdev key codes of Xvfb's keyboard.
    constexpr unsigned char rightAlt = 108;
    // The key code is fixed because a layout may give this key another keysym than Alt, so a
    // lookup by keysym could miss it.
    pressKey(keysym, rightAlt);
}

std::optional<Pixels> WindowSession::capture() {
    // Handles a pending fullscreen request first, so that the size read below is the one after the
    // change.
    serve();
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x_, window_, &attributes) == 0) return std::nullopt;
    return capture(0, 0, attributes.width, attributes.height);
}

// Coordinates are relative to the window. XGetImage fails when part of the area lies off the
// screen or the window is gone; with errors ignored that arrives as a null image and an empty
// result.
std::optional<Pixels> WindowSession::capture(int left, int top, int width, int height) {
    XImage* image = XGetImage(x_, window_, left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    Pixels pixels{width, height, {}};
    pixels.rgb.resize(indexOf(0, height, width));
    // Shifts value and mask down together until the mask starts at bit 0: 0xAA5500 with mask
    // 0xFF00 becomes 0xAA55 with 0xFF, giving 0x55. A zero mask would never reach a set bit, hence
    // the early return.
    const auto channel = [](unsigned long value, unsigned long mask) {
        if (mask == 0) return 0UL;
        while ((mask & 1UL) == 0) {
            mask >>= 1U;
            value >>= 1U;
        }
        return value & mask;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.rgb[indexOf(x, y, width)] = static_cast<std::uint32_t>(
                (channel(p, image->red_mask) << 16U) | (channel(p, image->green_mask) << 8U) |
                channel(p, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool WindowSession::waitForPicture(const std::vector<Pixels>& pictures, Pixels& last,
                                   std::chrono::milliseconds timeout) {
    // A picture counts when it matches one of `pictures` exactly, in size and in each pixel. On
    // failure `last` holds the latest capture, ready for describeDifference().
    return waitUntilShown(
        [&](const Pixels& shown) { return std::ranges::find(pictures, shown) != pictures.end(); },
        last, timeout);
}

// Captures before checking the time, so there is at least one attempt. A failed capture is tried
// again and leaves `last` as it was. The wait ends early when the program exits.
bool WindowSession::waitUntilShown(const std::function<bool(const Pixels&)>& done, Pixels& last,
                                   std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (auto shown = capture()) {
            last = std::move(*shown);
            if (done(last)) return true;
        }
        if (Clock::now() > deadline || waitForExit(0ms)) return false;
        std::this_thread::sleep_for(20ms);
    }
}

void WindowSession::resize(int width, int height) {
    // Moved as far as it must be to stay on the screen, where XGetImage can see all of it.
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, window_, &attributes);
    // On a 1024 wide screen a window at x 300 resized to 800 moves to 224. If it is wider than the
    // screen the result is negative, and the max below makes it 0.
    const int x = std::min(attributes.x, screenWidth_ - width);
    const int y = std::min(attributes.y, screenHeight_ - height);
    XMoveResizeWindow(x_, window_, std::max(0, x), std::max(0, y), static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XSync(x_, False);
}

void WindowSession::cover() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, window_, &attributes);
    XSetWindowAttributes look{};
    look.background_pixel = WhitePixel(x_, DefaultScreen(x_));
    // Keeps a window manager from framing or moving the cover, so it stays at the place given
    // here.
    look.override_redirect = True;
    const Window cover = XCreateWindow(
        x_, DefaultRootWindow(x_), attributes.x, attributes.y,
        static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), 0,
        CopyFromParent, InputOutput, nullptr, CWBackPixel | CWOverrideRedirect, &look);
    XMapRaised(x_, cover);
    XSync(x_, False);
    // Leaves the cover up for a moment, so that its coming and going are separate events for the
    // game. Taking it away exposes the window again, which the game may have to repaint.
    std::this_thread::sleep_for(100ms);
    XDestroyWindow(x_, cover);
    XSync(x_, False);
}

// Sends what a window manager sends for its close button. This is a request that the program
// answers in its own time, so follow it with waitForExit().
void WindowSession::close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(x_, window_, False, NoEventMask, &event);
    XSync(x_, False);
}

// Takes window coordinates and adds the window's position, since XTest wants screen coordinates.
// That position is relative to the parent, so it fits a window placed directly on the root.
void WindowSession::movePointer(int x, int y) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, window_, &attributes);
    XTestFakeMotionEvent(x_, DefaultScreen(x_), attributes.x + x, attributes.y + y, CurrentTime);
    XSync(x_, False);
}

// A hidden pointer is still a cursor image, but one with all pixels transparent. The top byte of
// each pixel is its alpha, so a single pixel with a nonzero alpha counts as shown. If no image can
// be had the answer is true.
bool WindowSession::pointerShown() {
    serve();
    XFixesCursorImage* image = XFixesGetCursorImage(x_);
    if (image == nullptr) return true;
    bool shown = false;
    const auto count = static_cast<std::size_t>(image->width) * image->height;
    for (std::size_t i = 0; i < count && !shown; ++i) shown = (image->pixels[i] >> 24U) != 0;
    XFree(image);
    return shown;
}

// Xlib allocates both names, so they are copied and then freed. A window without a class gives two
// empty strings.
std::pair<std::string, std::string> WindowSession::windowClass() const {
    XClassHint hint{};
    if (XGetClassHint(x_, window_, &hint) == 0) return {};
    std::pair<std::string, std::string> names{hint.res_name != nullptr ? hint.res_name : "",
                                              hint.res_class != nullptr ? hint.res_class : ""};
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return names;
}

std::vector<std::uint32_t> WindowSession::windowIcon() const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<std::uint32_t> icon;
    // The length counts 32-bit units, so 1 << 24 allows for 64 MiB. A property that is not set
    // comes back with type None, fails the type test and leaves the icon empty.
    if (XGetWindowProperty(x_, window_, XInternAtom(x_, "_NET_WM_ICON", False), 0, 1L << 24, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            icon.push_back(static_cast<std::uint32_t>(items[i]));
    }
    if (data != nullptr) XFree(data);
    return icon;
}

void WindowSession::forgetDisplay() {
    x_ = nullptr;  // closing it would ask the server, which is gone
}

void WindowSession::signal(int signal) const {
    if (!ending_) ::kill(pid_, signal);  // once reaped, the number may be another's
}

std::optional<Ending> WindowSession::waitForExit(std::chrono::milliseconds timeout) {
    // The ending is kept because a child can be reaped just once; a second waitpid would fail and
    // look like a program still running.
    if (!ending_) ending_ = reapWithin(pid_, timeout);
    return ending_;
}

// Reads the file anew on each call, so it can be used while the program runs and then gives what
// has been written so far.
std::string WindowSession::log() const {
    std::ifstream in(logPath_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The window manager's part: fullscreen on and off, as asked through _NET_WM_STATE.
void WindowSession::serve() {
    const Atom state = XInternAtom(x_, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(x_, "_NET_WM_STATE_FULLSCREEN", False);
    // Handles what has already arrived and never blocks waiting for more. Other kinds of events
    // are taken off the queue and dropped.
    while (XPending(x_) > 0) {
        XEvent event{};
        XNextEvent(x_, &event);
        // One message may change two states at once, so fullscreen can stand in either data slot.
        if (event.type != ClientMessage || event.xclient.window != window_ ||
            event.xclient.message_type != state ||
            (static_cast<Atom>(event.xclient.data.l[1]) != fullscreen &&
             static_cast<Atom>(event.xclient.data.l[2]) != fullscreen)) {
            continue;
        }
        const long action = event.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
        const bool wanted = action == 1 || (action == 2 && !fullscreen_);
        // A repeated request must stop here: adding fullscreen twice would otherwise save the
        // full-screen size as the one to go back to.
        if (wanted == fullscreen_) continue;
        fullscreen_ = wanted;
        if (wanted) {
            XWindowAttributes attributes{};
            XGetWindowAttributes(x_, window_, &attributes);
            savedX_ = attributes.x;
            savedY_ = attributes.y;
            savedWidth_ = attributes.width;
            savedHeight_ = attributes.height;
            // Under EWMH the window manager keeps this property up to date, and the program can
            // read from it whether its request was granted.
            XChangeProperty(x_, window_, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&fullscreen), 1);
            XMoveResizeWindow(x_, window_, 0, 0, static_cast<unsigned>(screenWidth_),
                              static_cast<unsigned>(screenHeight_));
        } else {
            XChangeProperty(x_, window_, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
            XMoveResizeWindow(x_, window_, savedX_, savedY_, static_cast<unsigned>(savedWidth_),
                              static_cast<unsigned>(savedHeight_));
        }
        XSync(x_, False);
    }
}

}  // namespace e2e
