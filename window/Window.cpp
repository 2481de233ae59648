// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/Window.h"

#include <SDL2/SDL.h>
#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "posix/NamedThread.h"
#include "posix/PollRetry.h"
#include "posix/Signals.h"
#include "window/WindowShared.h"
#include "window/WindowSignals.h"
#include "window/WindowTexts.h"
#include "window/WindowThread.h"

namespace window {

// The check and the push happen under one lock. While SDL is not up the event is dropped, and the
// caller is not told.
void Window::Shared::push(std::uint32_t type) {
    const std::lock_guard lock(sdlMutex);
    if (!sdlUp) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

std::unique_ptr<Window> Window::open(const DisplayNames& displays, const console::Clock& clock,
                                     std::string_view tooSmallNotice) {
    auto shared = std::make_unique<Shared>(clock, tooSmallNotice);
    // Watched before any thread of ours starts, so the signal thread alone takes them.
    shared->signals.emplace(posix::endingSignalSet());
    // The window thread borrows `opened` and `displays` from this call and uses neither after
    // set_value(); failure.get() below holds the call here until then.
    std::promise<std::optional<std::string>> opened;
    std::future<std::optional<std::string>> failure = opened.get_future();
    shared->windowThread =
        posix::startThread("the window", "korv-window", [&shared = *shared, &opened, &displays] {
            WindowThread thread(shared);
            std::optional<std::string> whyNot = thread.open(displays);
            const bool ok = !whyNot;
            opened.set_value(std::move(whyNot));
            if (ok) thread.run();
        });
    // After a failed open the thread skips run() and ends by itself, so the join needs no stop
    // event. The signal thread has not started yet.
    if (const std::optional<std::string> whyNot = failure.get()) {
        shared->windowThread.join();
        throw NotOpened(displays.described(), *whyNot);
    }
    try {
        shared->signalThread =
            posix::startThread("the window's signal watch", "korv-signals",
                               [&signals = *shared->signals] { watchSignals(signals); });
    } catch (...) {
        // The window thread uses `shared`: it must be gone before `shared` is.
        shared->push(shared->stopEvent);
        shared->windowThread.join();
        throw;
    }
    // The constructor is private, out of std::make_unique's reach.
    return std::unique_ptr<Window>(new Window(std::move(shared)));
}

Window::Window(std::unique_ptr<Shared> shared) : shared_(std::move(shared)) {}

// The signal watch first: a signal from here on waits, and is raised once the game is over
// (posix::raisePendingEndingSignal).
Window::~Window() {
    shared_->signals->stop();
    shared_->signalThread.join();
    shared_->push(shared_->stopEvent);
    shared_->windowThread.join();
}

void Window::present(console::Screen& screen) {
    const std::uint32_t rows = screen.takeDirtyRows();
    {
        const std::lock_guard lock(shared_->cellsMutex);
        for (int row = 1; row <= console::screenRows; ++row) {
            // Bit 0 stands for row 1: row 3 is taken when rows & 4 is set.
            if ((rows & (1U << static_cast<unsigned>(row - 1))) == 0) continue;
            for (int column = 1; column <= console::screenColumns; ++column) {
                shared_->cells[static_cast<std::size_t>((row - 1) * console::screenColumns +
                                                        column - 1)] = screen.cell(row, column);
            }
        }
        shared_->cellsChanged = true;
    }
    // Only the first hand-over since the window thread last took the cells pushes an event.
    // takeCells() clears the flag before it copies, so cells written during the copy bring another
    // event instead of being forgotten.
    if (!shared_->updatePending.exchange(true)) shared_->push(shared_->updateEvent);
}

console::Key Window::poll() {
    if (const auto key = shared_->keys.pop()) return *key;
    return {};
}

console::Key Window::wait() {
    for (;;) {
        // The queue is looked at before sleeping, so a key already there is returned at once. A
        // wake that brought no key just goes round again.
        if (const auto key = shared_->keys.pop()) return *key;
        pollfd p{shared_->wakeGame.fd(), POLLIN, 0};
        if (::poll(&p, 1, -1) < 0) {
            posix::pauseAfterFailedPoll();
            continue;
        }
        // Drained before the queue is looked at again; in the other order, the wake of a key
        // arriving between the two could be thrown away.
        shared_->wakeGame.drain();
    }
}

// Returns at the next key, which is discarded; one already in the queue ends it at once.
void Window::finish() {
    wait();
}

}  // namespace window
