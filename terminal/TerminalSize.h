// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace terminal {

// A terminal's size in character cells, as the kernel tells it.
struct TerminalSize {
    int rows;
    int columns;
};

}  // namespace terminal
