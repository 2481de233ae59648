// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>

// Every way the window ends the program, none of them through SDL. A window has nothing to
// restore, and SDL's teardown is not to be trusted with the exit: SDL wakes its thread with an
// event sent on a second X connection, which the server may see only after the window was
// destroyed on the first, an X error that Xlib's default handler answers with exit(1). So the
// process just ends, and its connections, window and sound device go with it.
namespace window::ending {

// Closed by the player: status 0.
[[noreturn]] void closed();
// By the signal's default action, as any program.
[[noreturn]] void bySignal(int signal);
// From now on a connection to the X server that breaks ends the game with `line` (a message,
// with its line feed) on standard error and status 1, once, whichever thread finds it broken.
void onLostDisplay(std::string line);

}  // namespace window::ending
