// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "posix/HeldStandardError.h"
#include "terminal/TtyModes.h"

// The emergency restore for crashes and std::terminate, when nothing but async-signal-safe
// calls may run. Its state is the one global of the terminal, and deliberately small: the
// output descriptor, the saved terminal settings (both written before arming, then only read),
// and the cursor position to leave, kept in lock-free atomics (row and column in one).
namespace terminal::crashRestore {

// An output of -1 (a terminal that shows text, not the grid) writes nothing: only the settings.
// Given one that does not block, the restore gives the terminal restorePatience to take it.
void arm(int outputFd, const std::vector<TtyModes::Saved>& modes);
void disarm();
// Where the cursor goes when the terminal is handed back; nothing leaves it where it is.
void setCursor(std::optional<std::pair<int, int>> rowColumn);

// Standard error held while the game holds the terminal: the restore gives it back and shows what
// was held. Forgotten before `held` releases it (or closes).
void holdStandardError(const posix::HeldStandardError& held);
void forgetStandardError();

// Whether the terminal's keyboard mode was pushed, so the restore pops it.
void setKeyboardPushed(bool pushed);

// The keyboard mode popped, colours reset, auto-wrap on, cursor placed and shown, settings as
// saved, standard error given back. Async-signal-safe; does nothing when not armed.
void restoreNow();

// SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP and std::terminate restore first,
// then go on as they would have (the previous handler, or the default action).
void installHandlers();

}  // namespace terminal::crashRestore
