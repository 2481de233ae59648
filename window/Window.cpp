#include "window/Window.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <future>
#include <utility>

#include "posix/PollRetry.h"
#include "posix/Signals.h"
#include "posix/SystemError.h"
#include "window/WindowShared.h"
#include "window/WindowSignals.h"
#include "window/WindowThread.h"

namespace window {

Window::Shared::~Shared() {
    if (signalFd >= 0) ::close(signalFd);
}

void Window::Shared::push(std::uint32_t type, int code) {
    const std::lock_guard lock(sdlMutex);
    if (!sdlUp) return;
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    SDL_PushEvent(&event);
}

std::unique_ptr<Window> Window::open(const console::Clock& clock) {
    auto shared = std::make_unique<Shared>(clock);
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
        shared->signalThread = std::thread([&shared = *shared] { watchSignals(shared); });
    } catch (...) {
        // The window thread uses `shared`: it must be gone before `shared` is.
        shared->push(shared->stopEvent);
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
    shared_->push(shared_->stopEvent);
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
    if (!shared_->updatePending.exchange(true)) shared_->push(shared_->updateEvent);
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
