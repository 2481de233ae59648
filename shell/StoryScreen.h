// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/TextConsole.h"
#include "language/Translation.h"

namespace shell {

// The plot in seven lines; returns once any key has been taken.
void runStoryScreen(console::TextConsole& console, const language::Translation& translate = {});

}  // namespace shell
