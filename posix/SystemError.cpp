// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/SystemError.h"

#include <cstring>
#include <string>
#include <string_view>

namespace posix {

SystemError systemError(std::string_view what, int error) {
    return SystemError(std::string(what) + ": " + std::strerror(error));
}

}  // namespace posix
