// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace posix {

// A second descriptor on the output that `fd` writes to (a terminal or a pipe), opened afresh so
// that it is non-blocking alone: O_NONBLOCK set on `fd` itself would be set for the shell and
// every other program that shares the output too, and would stay so if the game were killed
// outright. Writes through it can keep a deadline when the reader stops reading. -1 when there
// is none to be had (a regular file, which never holds a write up for long).
int nonBlockingTwin(int fd);

}  // namespace posix
