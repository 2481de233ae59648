// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowSignals.h"

#include "window/WindowEnding.h"

namespace window {

void watchSignals(posix::SignalWatch& signals) {
    for (;;) {
        const posix::SignalWatch::Woken woken = signals.wait({}, -1);
        if (woken.stopped) return;
        if (woken.signal) ending::bySignal(*woken.signal);
    }
}

}  // namespace window
