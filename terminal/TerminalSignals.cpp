// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// What the terminal's signals do (a resize or a continue repaints, a stop hands the terminal
// back first, an ending signal hands it back and ends the game by the signal), and every other
// way the terminal ends the game.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "posix/FdWriter.h"
#include "posix/Message.h"
#include "posix/Signals.h"
#include "terminal/CrashRestore.h"
#include "terminal/PatientLock.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalTexts.h"

namespace terminal {

void TerminalInput::onSignal(int signal) {
    switch (signal) {
        case SIGWINCH:
            leaveToTheGame(resizeWanted_);
            return;
        case SIGCONT:
            if (const int error = modes_.enterGameMode(); error != 0) {
                endingSaid_ = posix::messageLine(texts::gameModeRefused, std::strerror(error));
                endBySignal(SIGHUP);
            }
            leaveToTheGame(repaintWanted_);
            continuedAfterStop();
            return;
        case SIGTSTP:
            suspend();
            return;
        default:
            endBySignal(signal);
    }
}

// Writes the restore and gives the settings back. Without the lock the picture may be in
// use, so the emergency restore is written instead.
void TerminalInput::handBack(OutputLock lock) {
    if (lock == OutputLock::held) {
        writeHandBack();
        modes_.restore();
        releaseStandardError();
    } else {
        crashRestore::restoreNow();  // pops the keyboard mode and gives standard error back too
        keyboardMode_.poppedElsewhere();
        heldErrors_.releasedElsewhere();
    }
}

void TerminalInput::endBySignal(int signal) {
    // The lock is kept to the end, so the game draws nothing over the restore.
    std::unique_lock lock(outputMutex_, std::defer_lock);
    endWith(lockOutput(lock), signal);
}

void TerminalInput::endWith(OutputLock lock, int signal) {
    keyboardMode_.dropUnansweredReply();
    handBack(lock);
    crashRestore::disarm();
    if (!endingSaid_.empty()) posix::say(endingSaid_);
    posix::raiseWithDefaultAction(signal);
    ::_exit(128 + signal);  // only if the default action was not to end
}

void TerminalInput::suspend() {
    // Kept while stopped, so that the game draws nothing on the shell's screen meanwhile.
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
    if (const int error = modes_.enterGameMode(); error != 0) {
        endingSaid_ = posix::messageLine(texts::gameModeRefused, std::strerror(error));
        endWith(locked, SIGHUP);
    }
    heldErrors_.hold();
    crashRestore::holdStandardError(heldErrors_);
    leaveToTheGame(repaintWanted_);
    continuedAfterStop();
}

void TerminalInput::continuedAfterStop() {
    leaveToTheGame(continued_);
}

void TerminalInput::outputFailed(int error) {
    if (!outputIsTerminal_) endWithoutOutput(error);
}

// Whatever holds the output lock (or gave up waiting for it) ends the game here; there is no
// screen left to restore. A reader that went away ends it by SIGPIPE, as any program in a pipe;
// anything else (a full disk) says what went wrong.
void TerminalInput::endWithoutOutput(int error) {
    modes_.restore();
    crashRestore::disarm();
    releaseStandardError();
    if (error == EPIPE) posix::raiseWithDefaultAction(SIGPIPE);
    posix::say(posix::messageLine(texts::outputLost, std::strerror(error)));
    ::_exit(EXIT_FAILURE);
}

}  // namespace terminal
