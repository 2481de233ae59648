// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowSignals.h"

#include <cstring>

#include "posix/Message.h"
#include "posix/PosixTexts.h"
#include "window/WindowEnding.h"

namespace window {

// Loops on the one watch, so it returns only once that has been stopped.
void watchSignals(posix::SignalWatch& signals) {
    for (;;) {
        const posix::SignalWatch::Woken woken = signals.wait({}, -1);
        // Looked at first: a signal that comes in the same wake-up as the stop no longer ends the
        // program.
        if (woken.stopped) return;
        if (woken.failure != 0) {
            posix::say(
                posix::messageLine(posix::texts::signalsNotWatched, std::strerror(woken.failure)));
        }
        if (woken.signal) ending::bySignal(*woken.signal);
    }
}

}  // namespace window
