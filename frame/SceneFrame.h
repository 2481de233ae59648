// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Pacer.h"
#include "console/TextConsole.h"
#include "frame/HeaderBar.h"
#include "frame/Wipe.h"

namespace frame {

// The row where a scene's text begins.
inline constexpr int sceneTextRow = 5;

// Wipe, header bar, then light blue on black at row 5, column 1: where every scene's text starts.
void openScene(console::TextConsole& console, console::Pacer& pacer);

}  // namespace frame
