// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <mutex>
#include <thread>

namespace terminal {

// How long a signal waits for a drawing operation to finish before it goes ahead anyway: a
// drawing takes milliseconds, unless the terminal has stopped reading, when no wait would do.
inline constexpr std::chrono::milliseconds signalPatience{500};
// How long the terminal is given to take the bytes that hand it back, its settings then restored
// whether it took them or not: together a kill ends the game within a second.
inline constexpr std::chrono::milliseconds restorePatience{250};

// Takes the lock unless another holder keeps it past `patience`. (Polled with try_lock rather
// than a timed mutex, whose clock-based lock ThreadSanitizer does not see.)
inline bool lockWithin(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace terminal
