// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/Message.h"

#include <unistd.h>
#include <chrono>
#include <string_view>

#include "posix/FdWriter.h"
#include "posix/NonBlockingTwin.h"

namespace posix {

void say(std::string_view line) {
    const int twin = nonBlockingTwin(STDERR_FILENO);
    // With no twin (-1, as for a regular file) the line goes to standard error itself, where the
    // deadline cannot interrupt a write that blocks.
    writeAll(twin >= 0 ? twin : STDERR_FILENO, line,
             std::chrono::steady_clock::now() + sayingPatience);
    if (twin >= 0) ::close(twin);
}

}  // namespace posix
