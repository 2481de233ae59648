// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/TerminalInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "posix/NamedThread.h"
#include "posix/NonBlockingTwin.h"
#include "posix/PollRetry.h"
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
        throw posix::SystemError(texts::noScreen, texts::outputClosed);
    }
    return fd;
}

}  // namespace

// Members are initialised in the order the header declares them, so openOutput() checks the output
// before the settings are saved, standard error is held or the twin, the pipes and the signal
// watch are made.
TerminalInput::TerminalInput(Options options)
    : input_(options.input),
      output_(openOutput(options.output)),
      picture_(options.picture),
      keyboardIsTerminal_(::isatty(options.input) != 0),
      outputIsTerminal_(::isatty(options.output) != 0),
      modes_({options.output, options.input},
             options.picture == Picture::grid ? OutputMode::asSent : OutputMode::processed),
      heldErrors_({options.output, options.input}),
      restoreOutput_(posix::nonBlockingTwin(options.output)),
      sink_(options.output, [this](int error) { outputFailed(error); }),
      signals_(posix::terminalSignals()),
      keyboardMode_(options.input, options.output) {
    // Armed with the saved settings before enterGameMode() changes them, so a crash in between
    // still finds what to put back.
    crashRestore::arm(picture_ == Picture::grid ? handBackOutput() : -1, modes_.saved());
    crashRestore::holdStandardError(heldErrors_);
    crashRestore::installHandlers();
    // A game in the user's own settings would echo keys and stop at Ctrl+C: better none.
    if (const int error = modes_.enterGameMode(); error != 0) {
        // A constructor that throws gets no destructor call, so what finish() and closeTwin()
        // would have undone is undone here.
        modes_.restore();
        crashRestore::disarm();
        releaseStandardError();
        closeTwin();
        throw posix::systemError(texts::gameModeRefused, error);
    }
}

void TerminalInput::start(TerminalPicture& picture) {
    // Set before the thread exists: its loop asks the picture for a blink on each wake, without a
    // null check.
    shown_ = &picture;
    keyboardMode_.ask(keyboardIsTerminal_ && outputIsTerminal_ && picture_ == Picture::grid);
    try {
        thread_ = posix::startThread("the keyboard", "korv-keyboard", [this] { serviceLoop(); });
    } catch (...) {
        // The destructor still runs after this throw; with finished_ set its finish() returns at
        // once and just the twin is left to close.
        finished_ = true;
        writeHandBack();
        keyboardMode_.dropUnansweredReply();
        modes_.restore();
        crashRestore::disarm();
        releaseStandardError();
        throw;
    }
}

TerminalInput::OutputLock TerminalInput::lockOutput(std::unique_lock<std::mutex>& lock) {
    return lockWithin(lock, signalPatience) ? OutputLock::held : OutputLock::missed;
}

TerminalInput::~TerminalInput() {
    // The hand-back writes through the twin, so the twin is closed after it.
    finish();
    closeTwin();
}

void TerminalInput::closeTwin() {
    if (restoreOutput_ >= 0) ::close(restoreOutput_);
    restoreOutput_ = -1;
}

int TerminalInput::handBackOutput() const {
    return restoreOutput_ >= 0 ? restoreOutput_ : output_;
}

// Through the twin that does not block, so that neither the end nor a signal waits for a
// terminal that has stopped reading.
void TerminalInput::writeHandBack() {
    // The result is not looked at: when the deadline passes, callers go on to restore the
    // settings.
    posix::writeAll(handBackOutput(), handBackBytes(), Clock::now() + restorePatience);
}

void TerminalInput::finish() {
    if (finished_) return;
    finished_ = true;
    signals_.stop();
    // Joined before the lock is taken and before unanswered replies are dropped, so the keyboard
    // thread is no longer reading input or changing the settings meanwhile.
    if (thread_.joinable()) thread_.join();
    keyboardMode_.dropUnansweredReply();
    {
        const std::lock_guard lock(outputMutex_);
        writeHandBack();
        modes_.restore();
        crashRestore::disarm();
        releaseStandardError();
    }
}

void TerminalInput::releaseStandardError() {
    crashRestore::forgetStandardError();
    heldErrors_.release(Clock::now() + restorePatience);
}

void TerminalInput::catchUp() {
    if (shown_ == nullptr) return;
    // Each flag is cleared before its work is done, so a request that arrives during the work sets
    // it again and is met next time.
    if (keyboardModeWanted_.exchange(false)) keyboardMode_.push();
    const bool repaint = repaintWanted_.exchange(false);
    const bool resize = resizeWanted_.exchange(false);
    if (repaint) {
        // A stop's hand-back popped the keyboard mode, so a repaint pushes it again first. The
        // repaint takes the current size too: a resize and a continue that both came since the
        // last look cost one repaint.
        keyboardMode_.push();
        shown_->repaint(terminalSize());
    } else if (resize) {
        shown_->resized(terminalSize());
    }
}

void TerminalInput::leaveToTheGame(std::atomic<bool>& wanted) {
    // Stored before the wake, so the woken thread finds the flag set.
    wanted.store(true);
    wakeGame_.notify();
}

void TerminalInput::OutputSink::write(std::string_view bytes) {
    TerminalInput& in = input_;
    // Until the thread has stored its id, keyboardThread_ holds the id of no thread, so early
    // writes take the game's path.
    if (std::this_thread::get_id() != in.keyboardThread_.load()) {
        if (in.outputCut_.exchange(false)) in.sink_.write("\x18");
        in.sink_.write(bytes);
        return;
    }
    if (in.outputCut_.load()) return;
    if (in.restoreOutput_ < 0) {
        in.sink_.write(bytes);
        return;
    }
    // The deadline is already due: if the terminal takes 10 of 40 bytes, the other 30 are dropped
    // and a repaint is asked for.
    if (posix::writeAll(in.restoreOutput_, bytes, Clock::now()) != posix::WriteResult::complete) {
        in.outputCut_.store(true);
        in.leaveToTheGame(in.repaintWanted_);
    }
}

// The terminal's own output processing ends each line, as it does for a pager the pipe leads to.
void TerminalInput::writeText(std::string_view text) {
    if (finished_) return;
    const std::lock_guard lock(outputMutex_);
    sink_.write(text);
}

std::string TerminalInput::handBackBytes() {
    std::string bytes = keyboardMode_.pop();
    // No picture is set if start() was not reached.
    if (shown_ != nullptr) bytes += shown_->leave();
    return bytes;
}

console::Key TerminalInput::poll() {
    if (!keyboardIsTerminal_) return readByte();
    repaintIfWanted();
    tellContinued();
    if (const auto key = keys_.pop()) return *key;
    if (inputEnded_.load()) throw console::InputEnded();
    return {};
}

console::Key TerminalInput::wait() {
    if (!keyboardIsTerminal_) return readByte();
    for (;;) {
        repaintIfWanted();
        tellContinued();
        if (const auto key = keys_.pop()) return *key;
        if (inputEnded_.load()) throw console::InputEnded();
        pollfd p{wakeGame_.fd(), POLLIN, 0};
        // Keys and signals come through the other thread whatever this poll does: a failing
        // one is only kept from spinning.
        if (::poll(&p, 1, -1) < 0) posix::pauseAfterFailedPoll();
        // Drained before the flags and the queue are looked at again; a wake that comes after the
        // drain makes the next poll return at once.
        wakeGame_.drain();
    }
}

// Outside the output lock: the listener writes.
void TerminalInput::tellContinued() {
    // Several continues before one look are told once, and the flag is cleared even without a
    // listener.
    if (continued_.exchange(false) && onContinued_) onContinued_();
}

void TerminalInput::repaintIfWanted() {
    if (shown_ == nullptr ||
        !(repaintWanted_.load() || resizeWanted_.load() || keyboardModeWanted_.load())) {
        return;
    }
    const std::lock_guard lock(outputMutex_);
    catchUp();
}

std::optional<TerminalSize> TerminalInput::terminalSize() const {
    // With the output piped, its ioctl fails and the input's terminal gives the size. A size with
    // zero rows or columns counts as unknown.
    for (const int fd : {output_, input_}) {
        winsize size{};
        if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            return TerminalSize{size.ws_row, size.ws_col};
        }
    }
    return std::nullopt;
}

}  // namespace terminal
