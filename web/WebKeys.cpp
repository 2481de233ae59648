// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/WebKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/KeyTable.h"
#include "console/Utf8.h"

namespace web {

namespace {

using console::NamedKey;

constexpr std::array<std::pair<std::string_view, NamedKey>, 15> namedKeys{{
    {"ArrowUp", NamedKey::up},
    {"ArrowDown", NamedKey::down},
    {"ArrowRight", NamedKey::right},
    {"ArrowLeft", NamedKey::left},
    {"Home", NamedKey::home},
    {"End", NamedKey::end},
    {"PageUp", NamedKey::pageUp},
    {"PageDown", NamedKey::pageDown},
    {"Insert", NamedKey::insert},
    {"Delete", NamedKey::del},
    {"Enter", NamedKey::enter},
    {"Escape", NamedKey::esc},
    {"Backspace", NamedKey::backspace},
    {"Tab", NamedKey::tab},
    {"PrintScreen", NamedKey::printScreen},
}};

// F1 to F12 by name, or 0.
int functionNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int n = 0;
    for (const char digit : key.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        n = n * 10 + (digit - '0');
    }
    return n >= 1 && n <= 12 ? n : 0;
}

}  // namespace

std::optional<console::Key> keyOf(const KeyEvent& event) {
    // The browser has already applied Shift and the layout to the character a key types.
    const console::Modifiers modifiers{event.shift, event.ctrl, event.alt};
    for (const auto& [name, key] : namedKeys) {
        if (event.key == name) return console::pageNamedKey(key, modifiers, event.meta);
    }
    if (const int f = functionNumber(event.key)) {
        return console::pageNamedKey(console::functionKey(f), modifiers, event.meta);
    }
    // Anything else with a name ("Dead", "Shift", "Process" ...) types no character.
    const std::u32string typed = console::utf8Decode(event.key);
    if (typed.size() != 1) return std::nullopt;
    return console::pageCharacterKey(typed.front(), modifiers, event.meta);
}

}  // namespace web
