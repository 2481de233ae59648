// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/KeyTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace console {
namespace {

constexpr Modifiers none{};
constexpr Modifiers shift{.shift = true};
constexpr Modifiers ctrl{.ctrl = true};
constexpr Modifiers alt{.alt = true};
constexpr Modifiers ctrlShift{.shift = true, .ctrl = true};
constexpr Modifiers ctrlAlt{.ctrl = true, .alt = true};
constexpr Modifiers altShift{.shift = true, .alt = true};

std::string describe(std::optional<Key> key) {
    return key ? key->describe() : "(no key)";
}

std::optional<Key> ch(char32_t c) {
    return Key::character(c);
}
std::optional<Key> ext(std::uint8_t code) {
    return Key::extended(code);
}

struct NamedCase {
    NamedKey key;
    Modifiers modifiers;
    std::optional<Key> expected;
};

// Listed combinations keep their PC code; unlisted ones are no key, not their plain key. One
// modifier counts: Alt before Ctrl before Shift.
const NamedCase namedCases[] = {
    {NamedKey::up, none, ext(72)},
    {NamedKey::del, none, ext(83)},
    {NamedKey::left, ctrl, ext(115)},
    {NamedKey::pageUp, ctrl, ext(132)},
    {NamedKey::f1, shift, ext(84)},
    {NamedKey::f10, alt, ext(113)},
    {NamedKey::f12, ctrl, ext(138)},
    {NamedKey::f5, ctrlShift, ext(98)},
    {NamedKey::f6, ctrlAlt, ext(109)},
    {NamedKey::right, ctrlShift, ext(116)},
    {NamedKey::up, shift, std::nullopt},
    {NamedKey::up, ctrl, std::nullopt},
    {NamedKey::down, alt, std::nullopt},
    {NamedKey::insert, ctrl, std::nullopt},
    {NamedKey::del, ctrl, std::nullopt},
    {NamedKey::home, shift, std::nullopt},
    {NamedKey::left, ctrlAlt, std::nullopt},
    // Enter, Esc, Backspace and Tab: Ctrl and Shift change nothing but Shift+Tab, Alt makes
    // them no key. PrtSc only with Ctrl.
    {NamedKey::enter, none, ch(13)},
    {NamedKey::enter, ctrlShift, ch(13)},
    {NamedKey::enter, alt, std::nullopt},
    {NamedKey::esc, ctrl, ch(27)},
    {NamedKey::esc, shift, ch(27)},
    {NamedKey::esc, ctrlAlt, std::nullopt},
    {NamedKey::backspace, ctrl, ch(8)},
    {NamedKey::backspace, altShift, std::nullopt},
    {NamedKey::tab, none, ch(9)},
    {NamedKey::tab, ctrl, ch(9)},
    {NamedKey::tab, shift, ext(15)},
    {NamedKey::tab, ctrlShift, ext(15)},
    {NamedKey::tab, altShift, std::nullopt},
    {NamedKey::printScreen, ctrl, ext(114)},
    {NamedKey::printScreen, none, std::nullopt},
    {NamedKey::printScreen, ctrlAlt, std::nullopt},
};

TEST(KeyTable, NamedKeys) {
    for (const auto& c : namedCases) {
        EXPECT_EQ(describe(namedKey(c.key, c.modifiers)), describe(c.expected))
            << "key " << static_cast<int>(c.key) << " shift " << c.modifiers.shift << " ctrl "
            << c.modifiers.ctrl << " alt " << c.modifiers.alt;
    }
}

struct CharacterCase {
    char32_t character;
    Modifiers modifiers;
    std::optional<Key> expected;
};

const CharacterCase characterCases[] = {
    // Alone or with Shift.
    {U'a', none, ch(U'a')},
    {U'a', shift, ch(U'A')},
    {U'A', shift, ch(U'A')},
    {U'!', shift, ch(U'!')},
    {U'ä', none, ch(U'ä')},
    {U' ', none, ch(U' ')},
    {U'\x1f', none, std::nullopt},
    {U'\x7f', none, std::nullopt},
    {0xD800, none, std::nullopt},
    {0x110000, none, std::nullopt},
    // Ctrl: letters in either case and with Shift give control characters.
    {U'a', ctrl, ch(1)},
    {U'C', ctrl, ch(3)},
    {U'y', ctrlShift, ch(25)},
    {U'Y', ctrlShift, ch(25)},
    {U'z', ctrl, ch(26)},
    // Ctrl with the rest, as a terminal sends them.
    {U'2', ctrl, ext(3)},
    {U' ', ctrl, ext(3)},
    {U'@', ctrl, ext(3)},
    {U'`', ctrl, ext(3)},
    {U'4', ctrl, ch(28)},
    {U'\\', ctrl, ch(28)},
    {U'|', ctrl, ch(28)},
    {U'5', ctrl, ch(29)},
    {U']', ctrl, ch(29)},
    {U'6', ctrl, ch(30)},
    {U'~', ctrl, ch(30)},
    {U'7', ctrl, ch(31)},
    {U'/', ctrl, ch(31)},
    {U'_', ctrl, ch(31)},
    {U'1', ctrl, ch(U'1')},
    {U'9', ctrl, ch(U'9')},
    {U'0', ctrl, ch(U'0')},
    {U'-', ctrl, ch(U'-')},
    {U'=', ctrl, ch(U'=')},
    {U'\'', ctrl, ch(U'\'')},
    {U'ä', ctrl, ch(U'ä')},
    // Their control characters would be Esc and Backspace.
    {U'3', ctrl, std::nullopt},
    {U'[', ctrl, std::nullopt},
    {U'{', ctrl, std::nullopt},
    {U'8', ctrl, std::nullopt},
    // Ctrl+Shift with a key other than a letter depends on the layout.
    {U'1', ctrlShift, std::nullopt},
    {U'2', ctrlShift, std::nullopt},
    {U'!', ctrlShift, std::nullopt},
    {U'\x1f', ctrl, std::nullopt},
    // Alt: letters in either case and with Shift, digits, minus and equals without it.
    {U'q', alt, ext(16)},
    {U'M', alt, ext(50)},
    {U'x', altShift, ext(45)},
    {U'1', alt, ext(120)},
    {U'9', alt, ext(128)},
    {U'0', alt, ext(129)},
    {U'-', alt, ext(130)},
    {U'=', alt, ext(131)},
    {U'1', altShift, std::nullopt},
    {U'!', alt, std::nullopt},
    {U'[', alt, std::nullopt},
    {U'ä', alt, std::nullopt},
    {U'\t', alt, std::nullopt},
    // Ctrl+Alt counts as Alt.
    {U'a', ctrlAlt, ext(30)},
    {U'1', ctrlAlt, ext(120)},
    {U'2', ctrlAlt, ext(121)},
    {U'4', ctrlAlt, ext(123)},
    {U'\\', ctrlAlt, std::nullopt},
};

TEST(KeyTable, CharacterKeys) {
    for (const auto& c : characterCases) {
        EXPECT_EQ(describe(characterKey(c.character, c.modifiers)), describe(c.expected))
            << "character " << static_cast<unsigned>(c.character) << " shift " << c.modifiers.shift
            << " ctrl " << c.modifiers.ctrl << " alt " << c.modifiers.alt;
    }
}

// Num Lock chooses the layer and Shift turns it round, as on a PC keyboard.
TEST(KeyTable, KeypadFollowsNumLockAndShift) {
    EXPECT_EQ(keypadLayer(true, false), KeypadLayer::digits);
    EXPECT_EQ(keypadLayer(true, true), KeypadLayer::cursor);
    EXPECT_EQ(keypadLayer(false, false), KeypadLayer::cursor);
    EXPECT_EQ(keypadLayer(false, true), KeypadLayer::digits);

    struct Case {
        KeypadKey key;
        KeypadLayer layer;
        Modifiers modifiers;
        std::optional<Key> expected;
    };
    const Case cases[] = {
        {KeypadKey::one, KeypadLayer::cursor, none, ext(79)},
        // The Shift that chose the layer is spent: End, not Shift+End (no key).
        {KeypadKey::one, KeypadLayer::cursor, shift, ext(79)},
        {KeypadKey::one, KeypadLayer::digits, shift, ch(U'1')},
        {KeypadKey::seven, KeypadLayer::cursor, ctrl, ext(119)},
        {KeypadKey::zero, KeypadLayer::cursor, none, ext(82)},
        {KeypadKey::point, KeypadLayer::cursor, none, ext(83)},
        {KeypadKey::point, KeypadLayer::digits, none, ch(U'.')},
        {KeypadKey::eight, KeypadLayer::cursor, none, ext(72)},
        {KeypadKey::three, KeypadLayer::cursor, ctrl, ext(118)},
        {KeypadKey::five, KeypadLayer::cursor, none, std::nullopt},
        {KeypadKey::five, KeypadLayer::digits, none, ch(U'5')},
        {KeypadKey::two, KeypadLayer::digits, alt, ext(121)},
        {KeypadKey::four, KeypadLayer::cursor, alt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(keypadKey(c.key, c.layer, c.modifiers)), describe(c.expected))
            << "keypad " << static_cast<int>(c.key) << " layer " << static_cast<int>(c.layer);
    }
}

}  // namespace
}  // namespace console
