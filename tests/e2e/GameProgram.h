// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdlib>
#include <string>

namespace e2e {

// The game a test runs: the one this build made, or the one KORVALANTIS_GAME names (an
// installed game, for the package's test).
inline std::string gameProgram() {
    const char* named = std::getenv("KORVALANTIS_GAME");
    return named != nullptr && *named != '\0' ? std::string(named)
                                              : std::string(KORVALANTIS_BINARY);
}

}  // namespace e2e
