// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <mutex>
#include <thread>

namespace terminal {

// How long a signal waits for a drawing operation to finish, and for the terminal to take
// the restore, before it goes ahead anyway.
inline constexpr std::chrono::milliseconds signalPatience{1000};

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
