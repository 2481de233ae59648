// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <functional>
#include <string_view>
#include <thread>

namespace posix {

// Starts `body` on a thread named `name` (at most 15 characters), as ps, a debugger and the
// fault shim see it. One that cannot start throws SystemError saying what it does: "cannot
// start `what`", and the system's reason.
std::thread startThread(std::string_view what, const char* name, std::function<void()> body);

}  // namespace posix
