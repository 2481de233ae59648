// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowEnding.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>

#include "posix/Message.h"
#include "posix/Signals.h"

namespace window::ending {

namespace {

// Xlib's handler takes no argument of ours: what it says lives here, written before the handler
// is set and only read after.
std::string& lostDisplayLine() {
    static std::string line;
    return line;
}

// Xlib calls it from whichever thread met the broken connection, maybe from two at once (the
// window thread reading events, the game's thread handing over cells); it must not return.
int displayLost(Display* /*display*/) {
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true)) {
        posix::say(lostDisplayLine());
        ::_exit(EXIT_FAILURE);
    }
    for (;;) ::pause();  // the first thread ends the process
}

}  // namespace

void closed() {
    ::_exit(EXIT_SUCCESS);
}

void bySignal(int signal) {
    posix::raiseWithDefaultAction(signal);
    ::_exit(128 + signal);  // only if the default action was not to end
}

void onLostDisplay(std::string line) {
    lostDisplayLine() = std::move(line);
    XSetIOErrorHandler(displayLost);
}

}  // namespace window::ending
