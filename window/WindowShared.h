#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/Clock.h"
#include "console/KeyQueue.h"
#include "console/Screen.h"
#include "posix/WakePipe.h"
#include "window/Window.h"

namespace window {

// What the window's threads share: the game's thread hands over cells and takes keys, the window
// thread owns SDL, the signal thread watches the ending signals (see WindowThread.h for why).
struct Window::Shared {
    using Cells = std::array<console::Cell,
                             static_cast<std::size_t>(console::screenRows* console::screenColumns)>;

    explicit Shared(const console::Clock& gameClock) : clock(gameClock) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared();

    // Sends the window thread an event of ours, if SDL is up.
    void push(std::uint32_t type, int code = 0);

    const console::Clock& clock;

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
};

}  // namespace window
