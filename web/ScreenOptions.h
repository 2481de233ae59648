// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>
#include <vector>

#include "console/Screen.h"

namespace web {

// A key the screen shows as a choice, for the page's buttons.
struct OfferedKey {
    char32_t key;
    std::string label;  // the option as the screen shows it: "1: Peliin!", "Y"
    bool operator==(const OfferedKey&) const = default;
};

// The choices a screen shows: each menu option "N: text" (a digit, a colon and a space at the
// start of a row or after a gap), in reading order, and y and n where a row asks "Y/N". A screen
// that shows none waits for any key.
std::vector<OfferedKey> offeredKeys(const console::Screen& screen);

// A row's text as UTF-8: the block glyphs (the wipe's, the bars') read as blanks, trailing
// blanks dropped.
std::string rowText(const console::Screen& screen, int row);

}  // namespace web
