// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <optional>
#include <string_view>

#include "console/Key.h"

namespace web {

// What the page passes on of a browser's keydown event.
struct KeyEvent {
    std::string_view key;  // KeyboardEvent.key: "a", "ä", "Enter", "ArrowUp", "F5", "Dead" ...
    bool shift = false;
    bool ctrl = false;
    // Alt itself: a character typed with AltGr comes without Ctrl and Alt.
    bool alt = false;
    bool meta = false;  // the Windows or Command key
};

// The game's key for a key press, through the key table's rules for a page; nothing for a
// press that is no key of the game on a page, which the page then leaves to the browser.
std::optional<console::Key> keyOf(const KeyEvent& event);

}  // namespace web
