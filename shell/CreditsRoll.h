// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "shell/RunState.h"

namespace shell {

// The sliding credits; returns once a key has been taken (the driver then enters the MainMenu).
void runCreditsRoll(Services& services, RunState& run);

}  // namespace shell
