// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// What the terminal's signals do (a resize or a continue repaints, a stop hands the terminal
// back first, an ending signal hands it back and ends the game by the signal), and every other
// way the terminal ends the game.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "posix/Signals.h"
#include "terminal/CrashRestore.h"
#include "terminal/PatientLock.h"
#include "terminal/Terminal.h"

namespace terminal {

void Terminal::onSignal(int signal) {
    switch (signal) {
        case SIGWINCH: {
            std::unique_lock lock(outputMutex_, std::defer_lock);
            if (!lockWithin(lock, signalPatience)) {
                repaintWanted_.store(true);
                wakeGame_.notify();
                return;
            }
            if (const auto size = terminalSize()) presenter_.setTerminalSize(*size);
            presenter_.flush();
            noteCursor();
            return;
        }
        case SIGCONT: {
            if (modes_.enterGameMode() != 0) endBySignal(SIGHUP);
            std::unique_lock lock(outputMutex_, std::defer_lock);
            repaint(lockOutput(lock));
            return;
        }
        case SIGTSTP:
            suspend();
            return;
        default:
            endBySignal(signal);
    }
}

// Writes the restore and gives the settings back. Without the lock the presenter may be in
// use, so the emergency restore is written instead.
void Terminal::handBack(OutputLock lock) {
    if (lock == OutputLock::held) {
        posix::writeAll(output_, handBackBytes(), Clock::now() + signalPatience);
        modes_.restore();
    } else {
        crashRestore::restoreNow();  // pops the keyboard mode too
        keyboardMode_.poppedElsewhere();
    }
}

void Terminal::endBySignal(int signal) {
    // The lock is kept to the end, so the game draws nothing over the restore.
    std::unique_lock lock(outputMutex_, std::defer_lock);
    endWith(lockOutput(lock), signal);
}

void Terminal::endWith(OutputLock lock, int signal) {
    keyboardMode_.dropUnansweredReply();
    handBack(lock);
    crashRestore::disarm();
    posix::raiseWithDefaultAction(signal);
    ::_exit(128 + signal);  // only if the default action was not to end
}

void Terminal::suspend() {
    std::unique_lock lock(outputMutex_, std::defer_lock);
    const OutputLock locked = lockOutput(lock);
    handBack(locked);
    posix::raiseWithDefaultAction(SIGTSTP);
    // Continued: the SIGCONT that woke us is answered here, not a second time.
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    const timespec now{};
    ::sigtimedwait(&cont, nullptr, &now);
    // A terminal that no longer takes the game's settings is as good as gone.
    if (modes_.enterGameMode() != 0) endWith(locked, SIGHUP);
    repaint(locked);
}

void Terminal::outputFailed(int error) {
    if (!outputIsTerminal_) endWithoutOutput(error);
}

// Whatever holds the output lock (or gave up waiting for it) ends the game here; there is no
// screen left to restore.
void Terminal::endWithoutOutput(int error) {
    modes_.restore();
    crashRestore::disarm();
    if (error == EPIPE) posix::raiseWithDefaultAction(SIGPIPE);
    ::_exit(EXIT_FAILURE);
}

void Terminal::repaint(OutputLock lock) {
    if (lock == OutputLock::missed) {
        repaintWanted_.store(true);
        wakeGame_.notify();
        return;
    }
    if (const auto size = terminalSize()) presenter_.setTerminalSize(*size);
    keyboardMode_.push();
    presenter_.invalidate();
    presenter_.flush();
    noteCursor();
}

}  // namespace terminal
