// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/Signals.h"

#include <pthread.h>
#include <csignal>
#include <vector>

#include "posix/PosixTexts.h"
#include "posix/SystemError.h"

namespace posix {

namespace {

// A signal the user had ignored when the game started (nohup, trap '' HUP, a background job of a
// script) stays ignored: blocked, it would still reach the signal descriptor and end the game.
bool ignoredByTheUser(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};
    // The C library keeps those below SIGRTMIN for itself.
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : endingSignals()) {
        if (!ignoredByTheUser(s)) sigaddset(&set, s);
    }
    return set;
}

sigset_t terminalSignals() {
    sigset_t set = endingSignalSet();
    if (!ignoredByTheUser(SIGTSTP)) sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

void blockTerminalSignals() {
    sigset_t set = terminalSignals();
    sigaddset(&set, SIGPIPE);
    if (const int error = pthread_sigmask(SIG_BLOCK, &set, nullptr); error != 0) {
        throw systemError(texts::signalsNotHeld, error);
    }
}

void raiseWithDefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    // Raised while blocked, it would only come back through the signal descriptor.
    if (::pthread_sigmask(SIG_UNBLOCK, &one, nullptr) != 0) return;
    ::raise(signal);
    ::pthread_sigmask(SIG_BLOCK, &one, nullptr);
}

}  // namespace posix
