// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/CrashRestore.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "posix/HeldStandardError.h"
#include "terminal/KeyboardMode.h"
#include "terminal/PatientLock.h"

namespace terminal::crashRestore {

namespace {

constexpr std::size_t maxTerminals = 2;
constexpr std::array crashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

// Written by arm() before `armed` is set, read by handlers after they see it set.
int outputFd = -1;
std::array<TtyModes::Saved, maxTerminals> savedModes{};
std::size_t savedCount = 0;
std::atomic<bool> armed{false};
// Row and column in one word, so that a handler never reads one move's row with another's
// column. 0: leave the cursor where it is.
std::atomic<std::uint32_t> cursorAt{0};
std::atomic<bool> keyboardPushed{false};
// Set by holdStandardError before `heldErrors`, then only read.
int originalErrors = -1;
int originalErrorsForWriting = -1;
std::atomic<int> heldErrors{-1};
static_assert(std::atomic<bool>::is_always_lock_free &&
              std::atomic<std::uint32_t>::is_always_lock_free &&
              std::atomic<int>::is_always_lock_free);

constexpr std::uint32_t packed(int row, int column) {
    return static_cast<std::uint32_t>(row) << 16U | static_cast<std::uint32_t>(column);
}

std::array<struct sigaction, crashSignals.size()> previousActions{};
std::terminate_handler previousTerminate = nullptr;

// Appends a number without the library: only async-signal-safe code runs here.
std::size_t appendNumber(char* out, std::size_t at, int n) {
    std::array<char, 12> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && count < digits.size());
    while (count > 0) out[at++] = digits[--count];
    return at;
}

std::size_t appendText(char* out, std::size_t at, const char* text) {
    while (*text != '\0') out[at++] = *text++;
    return at;
}

std::int64_t nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Until the deadline at most, on the output's twin that does not block: a terminal that takes
// nothing must not hang the exit.
bool writeBriefly(int fd, const char* bytes, std::size_t length, std::int64_t deadline) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
        const std::int64_t left = deadline - nowMs();
        if (left <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
    return true;
}

// Standard error as it was before it was held (HeldStandardError), and what was held shown.
void releaseStandardError(std::int64_t deadline) {
    const int held = heldErrors.exchange(-1);
    if (held < 0) return;
    ::dup2(originalErrors, STDERR_FILENO);
    std::array<char, 1024> buffer{};
    long left = posix::HeldStandardError::heldLimit;
    if (::lseek(held, 0, SEEK_SET) != 0) return;
    while (left > 0) {
        const ssize_t n = ::read(held, buffer.data(), buffer.size());
        if (n <= 0) return;
        const auto shown = static_cast<std::size_t>(n < left ? n : left);
        if (!writeBriefly(originalErrorsForWriting, buffer.data(), shown, deadline)) return;
        left -= n;
    }
}

void onCrashSignal(int signal, siginfo_t* info, void* /*context*/) {
    const int savedErrno = errno;
    restoreNow();
    for (std::size_t i = 0; i < crashSignals.size(); ++i) {
        if (crashSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
    }
    errno = savedErrno;
    // A fault happens again when the instruction is retried; a sent signal must be sent again.
    if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

void onTerminate() {
    restoreNow();
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

}  // namespace

void arm(int fd, const std::vector<TtyModes::Saved>& modes) {
    armed.store(false);
    outputFd = fd;
    savedCount = 0;
    for (const TtyModes::Saved& s : modes) {
        if (savedCount < maxTerminals) savedModes[savedCount++] = s;
    }
    armed.store(true);
}

void disarm() {
    armed.store(false);
}

void setCursor(std::optional<std::pair<int, int>> rowColumn) {
    cursorAt.store(rowColumn ? packed(rowColumn->first, rowColumn->second) : 0);
}

void setKeyboardPushed(bool pushed) {
    keyboardPushed.store(pushed);
}

void restoreNow() {
    if (!armed.load()) return;
    std::array<char, 64> bytes{};
    // CAN first: the game may have been cut off in the middle of an escape sequence.
    std::size_t n = appendText(bytes.data(), 0, "\x18");
    n = appendText(bytes.data(), n, keyboardPushed.exchange(false) ? keyboardMode::pop : "");
    n = appendText(bytes.data(), n, "\x1b[0m\x1b[?7h");
    const std::uint32_t at = cursorAt.load();
    const auto row = static_cast<int>(at >> 16U);
    const auto column = static_cast<int>(at & 0xFFFFU);
    if (row > 0 && column > 0) {
        n = appendText(bytes.data(), n, "\x1b[");
        n = appendNumber(bytes.data(), n, row);
        n = appendText(bytes.data(), n, ";");
        n = appendNumber(bytes.data(), n, column);
        n = appendText(bytes.data(), n, "H");
    }
    n = appendText(bytes.data(), n, "\x1b[?25h");
    const std::int64_t deadline = nowMs() + restorePatience.count();
    if (outputFd >= 0) writeBriefly(outputFd, bytes.data(), n, deadline);
    for (std::size_t i = 0; i < savedCount; ++i) {
        ::tcsetattr(savedModes[i].fd, TCSANOW, &savedModes[i].modes);
    }
    releaseStandardError(nowMs() + restorePatience.count());
}

void holdStandardError(const posix::HeldStandardError& held) {
    heldErrors.store(-1);
    if (!held.holding()) return;
    originalErrors = held.original();
    originalErrorsForWriting = held.originalForWriting();
    heldErrors.store(held.held());
}

void forgetStandardError() {
    heldErrors.store(-1);
}

void installHandlers() {
    // Once only: a second time would find our own handlers as the previous ones.
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    for (std::size_t i = 0; i < crashSignals.size(); ++i) {
        struct sigaction previous {};
        ::sigaction(crashSignals[i], nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;  // ignored by the user's choice
        struct sigaction action {};
        action.sa_sigaction = onCrashSignal;
        action.sa_flags = static_cast<int>(SA_SIGINFO | SA_NODEFER | SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        ::sigaction(crashSignals[i], &action, &previousActions[i]);
    }
    previousTerminate = std::set_terminate(onTerminate);
}

}  // namespace terminal::crashRestore
