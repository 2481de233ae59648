// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace posix {

// Something the game cannot do without has failed: `doing` says what the game could not do, in
// a player's words, and `why` the reason. what() is both, as the message gives them.
class SystemError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    SystemError(std::string_view doing, std::string_view why)
        : std::runtime_error(std::string(doing) + ": " + std::string(why)) {}
};

// `doing`, with the system's text for `error` as the reason.
SystemError systemError(std::string_view doing, int error);

}  // namespace posix
