// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/SignalWatch.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <thread>

#include "posix/PollRetry.h"
#include "posix/PosixTexts.h"
#include "posix/Signals.h"
#include "posix/SystemError.h"

namespace posix {

namespace {

// The stop pipe, the signals, and at most this many of the caller's.
constexpr std::size_t maxOthers = 6;

}  // namespace

SignalWatch::SignalWatch(const sigset_t& signals) {
    if (const int error = ::pthread_sigmask(SIG_BLOCK, &signals, nullptr); error != 0) {
        throw systemError(texts::signalsNotHeld, error);
    }
    // The descriptor yields signals that are pending, hence the block above; it is non-blocking,
    // so a read that finds none returns at once.
    fd_ = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0) throw systemError(texts::signalsNotWatched, errno);
}

SignalWatch::~SignalWatch() {
    ::close(fd_);
}

SignalWatch::Woken SignalWatch::wait(std::span<pollfd> others, int timeoutMs) {
    const std::size_t count = std::min(others.size(), maxOthers);
    std::array<pollfd, maxOthers + 2> fds{};
    fds[0] = {stopPipe_.fd(), POLLIN, 0};
    fds[1] = {fd_, POLLIN, 0};
    // The caller's entries follow the two fixed ones, so others[0] is fds[2]; those past the sixth
    // are not polled.
    std::copy_n(others.begin(), count, fds.begin() + 2);
    const int polled = ::poll(fds.data(), count + 2, timeoutMs);
    for (std::size_t i = 0; i < count; ++i) {
        // After a failed poll the caller sees none of its descriptors ready.
        others[i].revents = polled < 0 ? short{0} : fds[i + 2].revents;
    }
    if (polled < 0) {
        const int error = errno;
        if (stopping_.load()) return {.stopped = true, .signal = std::nullopt};
        if (!failures_.retryAfter(error)) return {.signal = SIGHUP, .failure = error};
        return {};
    }
    failures_.reset();
    // A stop wins over a signal that came with it, which stays pending. The pipe is not drained
    // here, so a later wait() finds it readable again.
    if (fds[0].revents != 0) return {.stopped = true, .signal = std::nullopt};
    if ((fds[1].revents & POLLIN) != 0) {
        signalfd_siginfo info{};
        // One signal is taken per call; another still pending makes the next poll return at once.
        if (::read(fd_, &info, sizeof info) == sizeof info) {
            return {.signal = static_cast<int>(info.ssi_signo)};
        }
    }
    return {};
}

void SignalWatch::stop() {
    // Set before the wake-up, so a thread that the pipe wakes finds the flag already set.
    stopping_.store(true);
    stopPipe_.notify();
}

void raisePendingEndingSignal() {
    const sigset_t signals = endingSignalSet();
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) != 0) return;
    for (const int signal : endingSignals()) {
        // The order is that of endingSignals(): with SIGTERM and SIGHUP both pending, SIGTERM is
        // raised first. Ignored signals are not in the set.
        if (sigismember(&signals, signal) == 1 && sigismember(&pending, signal) == 1) {
            raiseWithDefaultAction(signal);
        }
    }
}

}  // namespace posix
