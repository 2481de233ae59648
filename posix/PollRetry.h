// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cerrno>
#include <chrono>
#include <thread>

namespace posix {

// How long a thread waits before it polls again after a failed poll().
inline constexpr std::chrono::milliseconds pollRetryPause{10};

// How long a poll may keep failing with an error that may pass (EINTR, EAGAIN, ENOMEM) before
// the thread that cannot go on without it gives up.
inline constexpr std::chrono::milliseconds pollFailureLimit{2000};

// After a failed poll, before it is tried again: a pause keeps a failure that persists from
// spinning; an interrupted poll is simply tried again.
inline void pauseAfterFailedPoll() {
    if (errno != EINTR) std::this_thread::sleep_for(pollRetryPause);
}

// The one policy for a poll that a thread cannot do without (the signals', the keys' from a
// pipe): one that fails with an error that may pass is tried again after a pause, for up to
// pollFailureLimit; one that goes on longer, or fails otherwise, is given up on.
class PollFailures {
  public:
    // After a poll that failed with `error`: true, after the pause, when it is to be tried again.
    bool retryAfter(int error) {
        const auto now = std::chrono::steady_clock::now();
        if (!failing_) since_ = now;
        failing_ = true;
        if (!(error == EINTR || error == EAGAIN || error == ENOMEM) ||
            now - since_ > pollFailureLimit) {
            return false;
        }
        std::this_thread::sleep_for(pollRetryPause);
        return true;
    }
    // After a poll that worked.
    void reset() { failing_ = false; }

  private:
    // A flag beside the time rather than an optional: GCC 12 at -O2 takes the optional's time
    // for unset where it is read.
    bool failing_ = false;
    std::chrono::steady_clock::time_point since_{};
};

}  // namespace posix
