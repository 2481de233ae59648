// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>

#include "posix/NamedThread.h"
#include "posix/PollRetry.h"
#include "posix/PollTimeout.h"
#include "posix/Signals.h"
#include "posix/SystemError.h"
#include "terminal/CrashRestore.h"
#include "terminal/PatientLock.h"
#include "terminal/TerminalTexts.h"

namespace terminal {

namespace {

// Without a screen there is no game. Checked before any descriptor of ours is made, since the
// first of them would take the closed one's number and be written to.
int openOutput(int fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
        throw posix::SystemError(std::string(texts::outputClosed));
    }
    return fd;
}

}  // namespace

Terminal::Terminal(Options options, const console::Clock& clock)
    : input_(options.input),
      output_(openOutput(options.output)),
      picture_(options.picture),
      keyboardIsTerminal_(::isatty(options.input) != 0),
      outputIsTerminal_(::isatty(options.output) != 0),
      modes_({options.output, options.input},
             options.picture == Picture::grid ? OutputMode::asSent : OutputMode::processed),
      sink_(options.output, [this](int error) { outputFailed(error); }),
      presenter_(options.picture == Picture::grid ? static_cast<posix::ByteSink&>(sink_) : discard_,
                 options.colours),
      signals_(posix::terminalSignals()),
      keyboardMode_(options.input, options.output),
      clock_(clock),
      blink_(clock) {
    crashRestore::arm(picture_ == Picture::grid ? output_ : -1, modes_.saved());
    crashRestore::installHandlers();
    // A game in the user's own settings would echo keys and stop at Ctrl+C: better none.
    if (const int error = modes_.enterGameMode(); error != 0) {
        modes_.restore();
        crashRestore::disarm();
        throw posix::systemError(texts::gameModeRefused, error);
    }
    presenter_.start(terminalSize());
    keyboardMode_.ask(keyboardIsTerminal_ && outputIsTerminal_ && picture_ == Picture::grid);
    try {
        thread_ = posix::startThread("the keyboard", "korv-keyboard", [this] { serviceLoop(); });
    } catch (...) {
        posix::writeAll(output_, handBackBytes());
        keyboardMode_.dropUnansweredReply();
        modes_.restore();
        crashRestore::disarm();
        throw;
    }
}

Terminal::OutputLock Terminal::lockOutput(std::unique_lock<std::mutex>& lock) {
    return lockWithin(lock, signalPatience) ? OutputLock::held : OutputLock::missed;
}

Terminal::~Terminal() {
    finish();
}

void Terminal::finish() {
    if (finished_) return;
    finished_ = true;
    signals_.stop();
    if (thread_.joinable()) thread_.join();
    keyboardMode_.dropUnansweredReply();
    {
        const std::lock_guard lock(outputMutex_);
        posix::writeAll(output_, handBackBytes());
        modes_.restore();
        crashRestore::disarm();
    }
}

void Terminal::present(console::Screen& screen) {
    if (finished_) {
        screen.takeDirtyRows();
        return;
    }
    const std::lock_guard lock(outputMutex_);
    // A repaint that a signal could not do joins this write.
    if (repaintWanted_.exchange(false)) {
        keyboardMode_.push();
        presenter_.invalidate();
    }
    // Noted before the bytes go out, so that a crash as they arrive leaves the cursor after them.
    presenter_.followCursor(screen);
    noteCursor();
    presenter_.present(screen);
}

// The terminal's own output processing ends each line, as it does for a pager the pipe leads to.
void Terminal::writeText(std::string_view text) {
    if (finished_) return;
    const std::lock_guard lock(outputMutex_);
    sink_.write(text);
}

std::string Terminal::handBackBytes() {
    std::string bytes = keyboardMode_.pop() + presenter_.leave();
    return picture_ == Picture::grid ? bytes : std::string();
}

// Kept for the end, and for a signal or a crash that ends the game now.
void Terminal::cursorMoved(const console::Screen& screen) {
    if (finished_) return;
    const std::lock_guard lock(outputMutex_);
    presenter_.followCursor(screen);
    noteCursor();
}

console::Key Terminal::poll() {
    if (!keyboardIsTerminal_) return readByte();
    repaintIfWanted();
    blinkIfDue();
    if (const auto key = keys_.pop()) return *key;
    if (inputEnded_.load()) throw console::InputEnded();
    return {};
}

console::Key Terminal::wait() {
    if (!keyboardIsTerminal_) return readByte();
    for (;;) {
        repaintIfWanted();
        const auto nextBlink = blinkIfDue();
        if (const auto key = keys_.pop()) return *key;
        if (inputEnded_.load()) throw console::InputEnded();
        pollfd p{wakeGame_.fd(), POLLIN, 0};
        // Keys and signals come through the other thread whatever this poll does: a failing
        // one is only kept from spinning.
        const int timeout = nextBlink ? posix::pollTimeout(*nextBlink - clock_.now()) : -1;
        if (::poll(&p, 1, timeout) < 0) posix::pauseAfterFailedPoll();
        wakeGame_.drain();
    }
}

void Terminal::repaintIfWanted() {
    if (!repaintWanted_.exchange(false)) return;
    const std::lock_guard lock(outputMutex_);
    keyboardMode_.push();
    presenter_.invalidate();
    presenter_.flush();
    noteCursor();
}

// Blinking runs from the key waits, and only while blinking cells exist.
std::optional<std::chrono::nanoseconds> Terminal::blinkIfDue() {
    if (picture_ == Picture::text) return std::nullopt;
    const std::lock_guard lock(outputMutex_);
    const console::BlinkSchedule::Now blink = blink_.now(presenter_.hasBlinkingCells());
    if (!blink.nextChange && presenter_.blinkPhase() == blink.phase) return std::nullopt;
    presenter_.setBlinkPhase(blink.phase);
    presenter_.flush();
    return blink.nextChange;
}

void Terminal::noteCursor() {
    crashRestore::setCursor(presenter_.leaveCursor());
}

std::optional<TerminalSize> Terminal::terminalSize() const {
    for (const int fd : {output_, input_}) {
        winsize size{};
        if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            return TerminalSize{size.ws_row, size.ws_col};
        }
    }
    return std::nullopt;
}

}  // namespace terminal
