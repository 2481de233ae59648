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

// What a browser reports for a key press, and the key the terminal gives for the same press.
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
    {{"Escape", false, false, true}, std::nullopt},
    {{"Enter", false, true}, console::enterKey},
    {{"Backspace"}, Key::character(8)},
    {{"ArrowUp"}, Key::extended(72)},
    {{"ArrowLeft", false, true}, Key::extended(115)},
    {{"ArrowUp", true}, std::nullopt},
    {{"Delete"}, Key::extended(83)},
    {{"F1"}, Key::extended(59)},
    {{"F10", false, false, true}, Key::extended(113)},
    {{"F12", false, true}, std::nullopt},  // the browser's developer tools
    {{"c", false, true}, Key::character(3)},
    {{"C", true, true}, std::nullopt},       // Ctrl+Shift+C: the browser's inspector
    {{"2", false, true}, Key::extended(3)},  // Ctrl+2, as the terminal sends it
    {{"1", false, true}, Key::character(U'1')},
    {{"x", false, false, true}, Key::extended(45)},
    {{"ä", false, true}, Key::character(U'ä')},  // Ctrl changes nothing there
    {{"PrintScreen", false, true}, Key::extended(114)},
    {{"PrintScreen"}, std::nullopt},
    // The browser's own: reload, fullscreen, address bar, tabs, history, focus.
    {{"F5"}, std::nullopt},
    {{"F11"}, std::nullopt},
    {{"l", false, true}, std::nullopt},
    {{"w", false, true}, std::nullopt},
    {{"t", false, true}, std::nullopt},
    {{"ArrowLeft", false, false, true}, std::nullopt},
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
        EXPECT_EQ(keyOf(c.event), c.expected) << '"' << c.event.key << "\" shift " << c.event.shift
                                              << " ctrl " << c.event.ctrl << " alt " << c.event.alt;
    }
}

}  // namespace
}  // namespace web
