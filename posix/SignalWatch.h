// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <poll.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <span>

#include "posix/PollRetry.h"
#include "posix/WakePipe.h"

namespace posix {

// Signals read from a descriptor of their own by the one thread that answers them, which may
// wait for descriptors of its own with them (the terminal's keyboard thread) or for nothing else
// (the window's signal thread). A poll that fails follows PollFailures; one it gives up on is
// taken as SIGHUP, since without this thread nothing answers the signals: the game ends as with
// a terminal that hung up.
class SignalWatch {
  public:
    // Blocks `signals` in the calling thread (blockTerminalSignals() should have blocked them in
    // every thread before any started) and opens the descriptor. Throws SystemError.
    explicit SignalWatch(const sigset_t& signals);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    struct Woken {
        bool stopped = false;       // stop() was called: the waiting thread is to end
        std::optional<int> signal;  // a signal came (or SIGHUP for a poll that kept failing)
        int failure = 0;            // with that SIGHUP: the poll's error, for the message
    };

    // Waits until a signal comes, stop() is called, one of `others` (at most six) is ready
    // (their revents say which) or `timeoutMs` has passed (-1: no timeout). After a failed poll
    // that is tried again, it returns with nothing woken.
    Woken wait(std::span<pollfd> others, int timeoutMs);

    // From another thread: the waiting thread's wait() returns stopped, now and from then on.
    void stop();

  private:
    int fd_ = -1;
    WakePipe stopPipe_;
    // Set with the wake-up, for a poll that keeps failing and would never see it.
    std::atomic<bool> stopping_{false};
    PollFailures failures_;
};

// Raises, with its default action, an ending signal that has come and not been taken (they are
// blocked everywhere, so one that came while the game was ending waits unseen). Called once
// every thread that watched them is gone: the game then ends with the signal's conventional
// status, as it would have a moment earlier.
void raisePendingEndingSignal();

}  // namespace posix
