#include "window/Window.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "console/CellPainter.h"
#include "console/KeyQueue.h"
#include "posix/PollRetry.h"
#include "posix/Signals.h"
#include "posix/SystemError.h"
#include "posix/WakePipe.h"
#include "terminal/TerminalTexts.h"
#include "window/RightAltKey.h"
#include "window/WindowKeys.h"
#include "window/WindowSurface.h"

namespace window {

// Why a thread of the window's own: the game's thread blocks for long stretches in the pacer's
// sleeps and in the tune player's waits (the TitleTune holds it for seven seconds), and a window
// must repaint on expose, follow a resize and close at any moment. So SDL's video and events
// live on one thread that nothing of the game ever blocks, as the terminal's keyboard and
// signals live on its service thread; the game's thread hands over cells and takes keys through
// the key queue, and is never asked to draw. A third, small thread turns the ending signals into
// events for the window thread, since SDL cannot wait on a descriptor.
struct Window::Shared {
    using Cells = std::array<console::Cell,
                             static_cast<std::size_t>(console::screenRows* console::screenColumns)>;

    std::mutex cellsMutex;
    Cells cells{};
    bool cellsChanged = false;
    // An update event is on its way to the window thread; no need for another.
    std::atomic<bool> updatePending{false};

    console::KeyQueue keys;
    posix::WakePipe wakeGame;

    // Other threads push events only while SDL is up: a push wakes the window thread through
    // its X connection, and must not meet a window being destroyed.
    std::mutex sdlMutex;
    bool sdlUp = false;
    std::uint32_t updateEvent = 0;  // the game handed over new cells
    std::uint32_t stopEvent = 0;    // the program is ending: close the window
    std::uint32_t signalEvent = 0;  // an ending signal, in user.code
    std::thread windowThread;

    int signalFd = -1;
    posix::WakePipe stopSignals;
    // Set with the wake-up above, for a poll that keeps failing and would never see it.
    std::atomic<bool> signalsStopping{false};
    std::thread signalThread;

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() {
        if (signalFd >= 0) ::close(signalFd);
    }
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* title = "Korvalantis";

void pushEvent(Window::Shared& shared, std::uint32_t type, int code = 0) {
    const std::lock_guard lock(shared.sdlMutex);
    if (!shared.sdlUp) return;
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    SDL_PushEvent(&event);
}

// Everything the window thread owns: SDL, the window and the picture it shows.
class WindowThread {
  public:
    explicit WindowThread(Window::Shared& shared) : shared_(shared) {}
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    bool open();
    void run();
    void close();

  private:
    void handle(const SDL_Event& event);
    [[noreturn]] void endProgram(std::optional<int> signal);
    void takeCells();
    [[nodiscard]] console::BlinkPhase blinkPhase(Clock::time_point now);
    [[nodiscard]] int millisecondsToNextBlink(Clock::time_point now) const;
    void draw();

    Window::Shared& shared_;
    SDL_Window* window_ = nullptr;
    std::optional<WindowSurface> surface_;
    WindowKeys keys_;
    bool stopping_ = false;
    bool exposed_ = false;

    Window::Shared::Cells cells_{};
    Window::Shared::Cells shownCells_{};
    console::BlinkPhase shownPhase_ = console::BlinkPhase::shown;
    console::IndexedFrame frame_;
    bool framePainted_ = false;
    int blinkingCells_ = 0;
    std::optional<Clock::time_point> blinkEpoch_;
};

bool WindowThread::open() {
    // Signals are ours: the terminal's rules hold here too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A text game is no video: let the screen saver come.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only a desktop's display: without one SDL would open an invisible offscreen window.
    std::string drivers;
    for (const auto& [variable, driver] :
         {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    if (drivers.empty()) return false;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    // On X the window's own surface in memory: no GPU, no OpenGL, so it runs under Xvfb as well.
    // Wayland has no such surface: there SDL draws through a texture, which Mesa's software GL
    // serves without a GPU.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Rect desktop{0, 0, console::frameWidth * 2, console::frameHeight * 2};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int scale = console::openingScale(desktop.w, desktop.h);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               console::frameWidth * scale, console::frameHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const std::uint32_t events = SDL_RegisterEvents(3);
    // A window it cannot draw in would stay blank for good: better no window.
    if (window_ == nullptr || events == static_cast<std::uint32_t>(-1) ||
        SDL_GetWindowSurface(window_) == nullptr) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, console::frameWidth, console::frameHeight);
    shared_.updateEvent = events;
    shared_.stopEvent = events + 1;
    shared_.signalEvent = events + 2;
    SDL_StartTextInput();
    keys_.setRightAlt(rightAltOf(window_));
    const std::lock_guard lock(shared_.sdlMutex);
    shared_.sdlUp = true;
    return true;
}

void WindowThread::close() {
    const std::lock_guard lock(shared_.sdlMutex);
    shared_.sdlUp = false;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
}

void WindowThread::run() {
    draw();
    while (!stopping_) {
        SDL_Event event;
        const int timeout = millisecondsToNextBlink(Clock::now());
        // Blocks without a timeout while nothing blinks: no wake-ups when idle.
        const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
        if (got != 0) {
            handle(event);
            while (!stopping_ && SDL_PollEvent(&event) != 0) handle(event);
        }
        if (!stopping_) draw();
    }
    close();
}

void WindowThread::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) endProgram(std::nullopt);
    if (event.type == shared_.stopEvent) {
        stopping_ = true;
        return;
    }
    if (event.type == shared_.signalEvent) endProgram(event.user.code);
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                endProgram(std::nullopt);
            case SDL_WINDOWEVENT_EXPOSED:
                exposed_ = true;
                return;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The old surface is gone with the old size.
                surface_.reset();
                return;
            default:
                return;
        }
    }
    if (event.type == SDL_KEYMAPCHANGED) keys_.setRightAlt(rightAltOf(window_));
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) {
        std::vector<console::Key> keys;
        if (keys_.translate(event, keys) == WindowCommand::toggleFullscreen) {
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        for (const console::Key& key : keys) shared_.keys.push(key);
        if (!keys.empty()) shared_.wakeGame.notify();
    }
}

// Closing the window ends the game where it stands, with status 0; an ending signal ends it by
// the signal's default action. The process goes at once, and its window and sound device with
// it. SDL is not shut down first: SDL itself may just have asked, on a second X connection, to
// wake this thread through the window, and the server could see that request only after the
// window was destroyed, an X error that would end the program with status 1.
void WindowThread::endProgram(std::optional<int> signal) {
    if (signal) {
        posix::raiseWithDefaultAction(*signal);
        ::_exit(128 + *signal);
    }
    ::_exit(EXIT_SUCCESS);
}

void WindowThread::takeCells() {
    shared_.updatePending.store(false);
    const std::lock_guard lock(shared_.cellsMutex);
    if (!shared_.cellsChanged) return;
    cells_ = shared_.cells;
    shared_.cellsChanged = false;
    blinkingCells_ = 0;
    for (const console::Cell& cell : cells_) blinkingCells_ += cell.blink ? 1 : 0;
}

// Blinking runs while blinking cells exist, from the moment the first appeared.
console::BlinkPhase WindowThread::blinkPhase(Clock::time_point now) {
    if (blinkingCells_ == 0) {
        blinkEpoch_.reset();
        return console::BlinkPhase::shown;
    }
    if (!blinkEpoch_) blinkEpoch_ = now;
    return ((now - *blinkEpoch_) / console::blinkHalfPeriod) % 2 == 0 ? console::BlinkPhase::shown
                                                                      : console::BlinkPhase::hidden;
}

int WindowThread::millisecondsToNextBlink(Clock::time_point now) const {
    if (!blinkEpoch_) return -1;
    const auto halves = (now - *blinkEpoch_) / console::blinkHalfPeriod;
    const auto next = *blinkEpoch_ + (halves + 1) * console::blinkHalfPeriod;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

// Paints only the cells that look different now, and sends only their rows to the screen.
void WindowThread::draw() {
    takeCells();
    const console::BlinkPhase phase = blinkPhase(Clock::now());
    std::vector<SDL_Rect> changedRows;
    for (int row = 1; row <= console::screenRows; ++row) {
        int first = 0;
        int last = 0;
        for (int column = 1; column <= console::screenColumns; ++column) {
            const auto i =
                static_cast<std::size_t>((row - 1) * console::screenColumns + column - 1);
            const console::Cell& cell = cells_[i];
            const bool differs =
                !framePainted_ || cell != shownCells_[i] || (cell.blink && phase != shownPhase_);
            if (!differs) continue;
            console::paintCell(frame_, row, column, cell, phase);
            if (first == 0) first = column;
            last = column;
        }
        if (first != 0) {
            changedRows.push_back({(first - 1) * console::glyphWidth,
                                   (row - 1) * console::glyphHeight,
                                   (last - first + 1) * console::glyphWidth, console::glyphHeight});
        }
    }
    framePainted_ = true;
    shownCells_ = cells_;
    shownPhase_ = phase;

    if (!surface_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        surface_.emplace(surface);
        surface_->paintAll(frame_);
        SDL_UpdateWindowSurface(window_);
        exposed_ = false;
        return;
    }
    if (exposed_) {
        // The surface still holds the picture (changed rows included); the screen lost it.
        for (const SDL_Rect& part : changedRows) surface_->paint(frame_, part);
        SDL_UpdateWindowSurface(window_);
        exposed_ = false;
        return;
    }
    for (SDL_Rect& part : changedRows) part = surface_->paint(frame_, part);
    if (!changedRows.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, changedRows.data(),
                                     static_cast<int>(changedRows.size()));
    }
}

// Turns the ending signals into events for the window thread, until the window closes.
void signalLoop(Window::Shared& shared) {
    ::pthread_setname_np(::pthread_self(), "korv-signals");
    for (;;) {
        std::array<pollfd, 2> fds{
            {{shared.stopSignals.fd(), POLLIN, 0}, {shared.signalFd, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (shared.signalsStopping.load()) return;
            posix::pauseAfterFailedPoll();
            continue;
        }
        if (fds[0].revents != 0) return;
        signalfd_siginfo info{};
        if (::read(shared.signalFd, &info, sizeof info) == sizeof info) {
            pushEvent(shared, shared.signalEvent, static_cast<int>(info.ssi_signo));
        }
    }
}

}  // namespace

std::unique_ptr<Window> Window::open() {
    auto shared = std::make_unique<Shared>();
    // Blocked before any thread of ours starts, so the signal thread alone takes them.
    const sigset_t signals = posix::endingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    shared->signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    // A desktop may well be there: this is an error of ours, not a missing display.
    if (shared->signalFd < 0) throw posix::systemError(posix::signalsNotWatched, errno);
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    shared->windowThread = std::thread([&shared = *shared, &opened] {
        ::pthread_setname_np(::pthread_self(), "korv-window");
        WindowThread thread(shared);
        const bool ok = thread.open();
        opened.set_value(ok);
        if (ok) thread.run();
    });
    if (!result.get()) {
        shared->windowThread.join();
        return nullptr;
    }
    try {
        shared->signalThread = std::thread([&shared = *shared] { signalLoop(shared); });
    } catch (...) {
        // The window thread uses `shared`: it must be gone before `shared` is.
        pushEvent(*shared, shared->stopEvent);
        shared->windowThread.join();
        throw;
    }
    return std::unique_ptr<Window>(new Window(std::move(shared)));
}

Window::Window(std::unique_ptr<Shared> shared) : shared_(std::move(shared)) {}

Window::~Window() {
    shared_->signalsStopping.store(true);
    shared_->stopSignals.notify();
    shared_->signalThread.join();
    pushEvent(*shared_, shared_->stopEvent);
    shared_->windowThread.join();
}

void Window::present(console::Screen& screen) {
    const std::uint32_t rows = screen.takeDirtyRows();
    {
        const std::lock_guard lock(shared_->cellsMutex);
        for (int row = 1; row <= console::screenRows; ++row) {
            if ((rows & (1U << static_cast<unsigned>(row - 1))) == 0) continue;
            for (int column = 1; column <= console::screenColumns; ++column) {
                shared_->cells[static_cast<std::size_t>((row - 1) * console::screenColumns +
                                                        column - 1)] = screen.cell(row, column);
            }
        }
        shared_->cellsChanged = true;
    }
    if (!shared_->updatePending.exchange(true)) pushEvent(*shared_, shared_->updateEvent);
}

console::Key Window::poll() {
    if (const auto key = shared_->keys.pop()) return *key;
    return {};
}

console::Key Window::wait() {
    for (;;) {
        if (const auto key = shared_->keys.pop()) return *key;
        pollfd p{shared_->wakeGame.fd(), POLLIN, 0};
        if (::poll(&p, 1, -1) < 0) {
            posix::pauseAfterFailedPoll();
            continue;
        }
        shared_->wakeGame.drain();
    }
}

void Window::finish() {
    wait();
}

}  // namespace window
