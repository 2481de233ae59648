// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <csignal>
#include <vector>

namespace posix {

// Every signal whose default action ends the process and that comes from outside (a kill, a
// timer, a limit; not SIGPIPE, which a write turns into an error, nor the faults that a crash
// brings, which the terminal's crash restore answers), the real-time ones included: the
// terminal is restored, then the signal is raised again with its default action, so the exit
// status is that signal's.
std::vector<int> endingSignals();

// The ending signals less those ignored (SIG_IGN) when this is called, which stay ignored.
sigset_t endingSignalSet();

// What the terminal's own thread waits for: the ending signals, job control and resizes. An
// ending signal or SIGTSTP that is ignored (SIG_IGN) when this is called is left out, so it
// stays ignored.
sigset_t terminalSignals();

// To be called in main before any thread starts: every thread inherits the mask, so these
// signals reach only the terminal's thread. SIGPIPE is blocked too, so an output that went away
// fails a write instead of killing the game with the keyboard left raw. Throws SystemError
// when they cannot be blocked.
void blockTerminalSignals();

// Gives the signal its default action while the calling thread lets it through: an ending
// signal ends the process here, a stop signal stops it until it is continued. Nothing is raised
// when the signal cannot be let through.
void raiseWithDefaultAction(int signal);

}  // namespace posix
