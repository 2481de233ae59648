// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/SystemError.h"

#include <cstring>
#include <string_view>

namespace posix {

SystemError systemError(std::string_view doing, int error) {
    return {doing, std::strerror(error)};
}

}  // namespace posix
