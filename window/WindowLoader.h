// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>
#include <string_view>

#include "window/WindowModule.h"

namespace window {

// The window's module at `path`, opened and never closed, once it says it is of `version`, the
// program's: its entry. Throws NotOpened on `where` (the display variables), with the loader's
// reason or the two versions.
OpenEntry openModule(const std::string& path, std::string_view version, std::string_view where);

}  // namespace window
