// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <stdexcept>
#include <string_view>

namespace posix {

// A system call the game cannot do without failed; `what` says which step, with the reason.
class SystemError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `what`, then the system's text for `error`, as one line.
SystemError systemError(std::string_view what, int error);

}  // namespace posix
