// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/WebKeys.h"

#include <gtest/gtest.h>

#include <optional>

namespace web {
namespace {

using console::Key;

struct Case {
    KeyEvent event;
    std::optional<Key> expected;
};

// What a browser reports for a key press, and the key the page takes for it: the terminal's
// key where a player types it, nothing where the key is the browser's.
const Case cases[] = {
    {{"a"}, Key::character(U'a')},
    {{"A", true}, Key::character(U'A')},
    {{"ä"}, Key::character(U'ä')},
    {{"Ö", true}, Key::character(U'Ö')},
    {{"5"}, Key::character(U'5')},
    {{" "}, Key::character(U' ')},
    {{"@"}, Key::character(U'@')},  // AltGr+2 on a Finnish layout: no Ctrl, no Alt
    {{"Enter"}, console::enterKey},
    {{"Escape"}, console::escKey},
    {{"Backspace"}, Key::character(8)},
    {{"ArrowUp"}, Key::extended(72)},
    {{"Delete"}, Key::extended(83)},
    {{"F2"}, Key::extended(60)},
    {{"F9", true}, Key::extended(92)},
    {{"c", false, true}, Key::character(3)},
    {{"C", false, true}, Key::character(3)},  // with Caps Lock on
    // The browser's own: its menus, search, reload, find, fullscreen, developer tools, tabs,
    // history and focus, with every other Ctrl, Alt and Meta combination.
    {{"Escape", false, false, true}, std::nullopt},
    {{"Enter", false, true}, std::nullopt},
    {{"ArrowLeft", false, true}, std::nullopt},
    {{"ArrowLeft", false, false, true}, std::nullopt},
    {{"ArrowUp", true}, std::nullopt},
    {{"F1"}, std::nullopt},
    {{"F3"}, std::nullopt},
    {{"F5"}, std::nullopt},
    {{"F6"}, std::nullopt},
    {{"F7"}, std::nullopt},
    {{"F10"}, std::nullopt},
    {{"F11"}, std::nullopt},
    {{"F12", false, true}, std::nullopt},
    {{"F4", false, false, true}, std::nullopt},
    {{"C", true, true}, std::nullopt},  // Ctrl+Shift+C: the browser's inspector
    {{"1", false, true}, std::nullopt},
    {{"2", false, true}, std::nullopt},
    {{"f", false, true}, std::nullopt},
    {{"x", false, false, true}, std::nullopt},
    {{"d", false, false, true}, std::nullopt},
    {{"1", false, false, false, true}, std::nullopt},
    {{"c", false, false, false, true}, std::nullopt},
    {{"PrintScreen", false, true}, std::nullopt},
    {{"Tab"}, std::nullopt},
    {{"Tab", true}, std::nullopt},
    // Keys that type nothing, or not yet.
    {{"Dead"}, std::nullopt},
    {{"Process"}, std::nullopt},
    {{"Shift", true}, std::nullopt},
    {{"Unidentified"}, std::nullopt},
    {{"F13"}, std::nullopt},
    {{""}, std::nullopt},
    {{"ab"}, std::nullopt},
    {{"\x7f"}, std::nullopt},
};

TEST(WebKeys, BrowserKeysGiveTheTerminalsKeyTexts) {
    for (const Case& c : cases) {
        EXPECT_EQ(keyOf(c.event), c.expected)
            << '"' << c.event.key << "\" shift " << c.event.shift << " ctrl " << c.event.ctrl
            << " alt " << c.event.alt << " meta " << c.event.meta;
    }
}

}  // namespace
}  // namespace web
