// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cerrno>
#include <chrono>
#include <thread>

namespace posix {

// How long a thread waits before it polls again after a failed poll().
inline constexpr std::chrono::milliseconds pollRetryPause{10};

// After a failed poll, before it is tried again: a pause keeps a failure that persists from
// spinning; an interrupted poll is simply tried again.
inline void pauseAfterFailedPoll() {
    if (errno != EINTR) std::this_thread::sleep_for(pollRetryPause);
}

}  // namespace posix
