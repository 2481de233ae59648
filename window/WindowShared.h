// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "console/Clock.h"
#include "console/KeyQueue.h"
#include "console/Screen.h"
#include "posix/SignalWatch.h"
#include "posix/WakePipe.h"
#include "window/Window.h"

namespace window {

// What the window's threads share: the game's thread hands over cells and takes keys, the window
// thread owns SDL, the signal thread watches the ending signals (see WindowThread.h for why).
struct Window::Shared {
    using Cells = std::array<console::Cell,
                             static_cast<std::size_t>(console::screenRows* console::screenColumns)>;

    Shared(const console::Clock& gameClock, std::string_view notice)
        : clock(gameClock), tooSmallNotice(notice) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // Sends the window thread an event of ours, if SDL is up.
    void push(std::uint32_t type);

    const console::Clock& clock;
    const std::string_view tooSmallNotice;

    std::mutex cellsMutex;
    Cells cells{};
    bool cellsChanged = false;
    // An update event is on its way to the window thread; no need for another.
    std::atomic<bool> updatePending{false};

    console::KeyQueue keys;
    posix::WakePipe wakeGame;

    // Events are pushed only once SDL is up.
    std::mutex sdlMutex;
    bool sdlUp = false;
    std::uint32_t updateEvent = 0;  // the game handed over new cells
    std::uint32_t stopEvent = 0;    // the game has ended: the window thread is to end
    std::thread windowThread;

    std::optional<posix::SignalWatch> signals;
    std::thread signalThread;
};

}  // namespace window
