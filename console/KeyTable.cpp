// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/KeyTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace console {

namespace {

// PC codes of a cursor, editing or function key alone and with each modifier; 0 where the
// combination is not listed.
struct PcCodes {
    std::uint8_t plain, shift, ctrl, alt;
};

// Indexed by NamedKey's own value, so the rows must stay in the enum's order from up to f12; the
// keys declared after f12 have no row.
constexpr std::array<PcCodes, 22> pcCodes = {{
    {72, 0, 0, 0},         // Up
    {80, 0, 0, 0},         // Down
    {77, 0, 116, 0},       // Right
    {75, 0, 115, 0},       // Left
    {71, 0, 119, 0},       // Home
    {79, 0, 117, 0},       // End
    {73, 0, 132, 0},       // PgUp
    {81, 0, 118, 0},       // PgDn
    {82, 0, 0, 0},         // Ins
    {83, 0, 0, 0},         // Del
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
}};

constexpr Key shiftTabKey = Key::extended(15);
constexpr Key ctrlTwoKey = Key::extended(3);
constexpr Key ctrlPrintScreenKey = Key::extended(114);
constexpr Key backspaceKey = Key::character(8);
constexpr Key tabKey = Key::character(9);

// Scan codes of the letters A to Z, which Alt+letter reports.
constexpr std::array<std::uint8_t, 26> letterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                          36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                          31, 20, 22, 47, 17, 45, 21, 44};

// Takes keys from up to f12 only, since the table is read without a bounds check. One modifier
// picks the column and the others are ignored: Ctrl+Shift+F1 gives 94. A 0 drops the press instead
// of falling back to the plain code, so Shift+Up is no key.
std::optional<Key> pcKey(NamedKey key, Modifiers modifiers) {
    const PcCodes& codes = pcCodes[static_cast<std::size_t>(key)];
    const std::uint8_t code = modifiers.alt     ? codes.alt
                              : modifiers.ctrl  ? codes.ctrl
                              : modifiers.shift ? codes.shift
                                                : codes.plain;
    if (code == 0) return std::nullopt;
    return Key::extended(code);
}

// The letter a to z of `ch` in either case, or 0.
char32_t letterOf(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') return ch;
    if (ch >= U'A' && ch <= U'Z') return ch - U'A' + U'a';
    return 0;
}

std::optional<Key> altKey(char32_t ch, bool shift) {
    // Either case finds the same entry: Q and q both give index 16, which holds scan code 16.
    if (const char32_t letter = letterOf(ch)) return Key::extended(letterScanCodes[letter - U'a']);
    if (shift) return std::nullopt;
    // The digits' codes run on from 120: 1 gives 120 and 9 gives 128, and 0 comes after 9 with
    // 129.
    if (ch >= U'1' && ch <= U'9')
        return Key::extended(static_cast<std::uint8_t>(120 + (ch - U'1')));
    if (ch == U'0') return Key::extended(129);
    if (ch == U'-') return Key::extended(130);
    if (ch == U'=') return Key::extended(131);
    return std::nullopt;
}

// A terminal's control character for Ctrl with a key, as X and xterm make it; the key itself
// where Ctrl changes nothing.
char32_t controlCharacter(char32_t ch) {
    if ((ch >= U'@' && ch <= U'~') || ch == U' ') return ch & 0x1F;
    if (ch == U'2') return 0;
    if (ch >= U'3' && ch <= U'7') return ch - U'3' + 27;
    if (ch == U'8') return 127;
    if (ch == U'/') return 31;
    return ch;
}

bool printable(char32_t ch) {
    const bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
    return ch >= 32 && ch != 127 && !surrogate && ch <= 0x10FFFF;
}

std::optional<Key> ctrlKey(char32_t ch, bool shift) {
    // Letters come before the Shift test because Shift does not matter to them: C or c gives 3.
    // Some results equal another key's character, such as Ctrl+M and Enter, both 13.
    if (const char32_t letter = letterOf(ch)) return Key::character(letter - U'a' + 1);
    if (shift || !printable(ch)) return std::nullopt;
    const char32_t control = controlCharacter(ch);
    // In a key text, character 0 introduces an extended code, so a control character of 0 is
    // reported as extended code 3 and not as a character.
    if (control == 0) return ctrlTwoKey;
    // A legacy terminal's Esc and Backspace: no key of their own.
    if (control == 27 || control == 127) return std::nullopt;
    return Key::character(control);
}

}  // namespace

// Every key without a row in pcCodes needs its own case here: the default passes the value on to
// pcKey, which would read past the table.
std::optional<Key> namedKey(NamedKey key, Modifiers modifiers) {
    switch (key) {
        case NamedKey::enter:
            return modifiers.alt ? std::nullopt : std::optional{enterKey};
        case NamedKey::esc:
            return modifiers.alt ? std::nullopt : std::optional{escKey};
        case NamedKey::backspace:
            return modifiers.alt ? std::nullopt : std::optional{backspaceKey};
        case NamedKey::tab:
            if (modifiers.alt) return std::nullopt;
            return modifiers.shift ? shiftTabKey : tabKey;
        case NamedKey::printScreen:
            // Shift is not looked at, so Ctrl+Shift+PrtSc gives the same key.
            return modifiers.ctrl && !modifiers.alt ? std::optional{ctrlPrintScreenKey}
                                                    : std::nullopt;
        default:
            return pcKey(key, modifiers);
    }
}

std::optional<Key> characterKey(char32_t ch, Modifiers modifiers) {
    if (modifiers.alt) return altKey(ch, modifiers.shift);
    if (modifiers.ctrl) return ctrlKey(ch, modifiers.shift);
    if (!printable(ch)) return std::nullopt;
    // Needed where the caller passes the key's own character; a letter that is already a capital
    // goes through unchanged.
    if (modifiers.shift && ch >= U'a' && ch <= U'z') return Key::character(ch - U'a' + U'A');
    return Key::character(ch);
}

std::optional<Key> keypadKey(KeypadKey key, KeypadLayer layer, Modifiers modifiers) {
    // Indexed by KeypadKey, so the order is 0 to 9, then the point.
    constexpr std::array<std::optional<NamedKey>, 11> cursorKeys = {
        NamedKey::insert, NamedKey::end,    NamedKey::down,  NamedKey::pageDown,
        NamedKey::left,   std::nullopt,     NamedKey::right, NamedKey::home,
        NamedKey::up,     NamedKey::pageUp, NamedKey::del};
    const auto index = static_cast<std::size_t>(key);
    // Shift has already been used to choose the layer. Left set, it would make pcKey look up
    // Shift+End, whose code is 0, and End would be lost.
    modifiers.shift = false;
    if (layer == KeypadLayer::cursor) {
        const auto named = cursorKeys[index];
        return named ? namedKey(*named, modifiers) : std::nullopt;
    }
    // The point has index 10, which added to U'0' would give a colon.
    const char32_t ch = key == KeypadKey::point ? U'.' : U'0' + static_cast<char32_t>(index);
    return characterKey(ch, modifiers);
}

std::optional<Key> pageNamedKey(NamedKey key, Modifiers modifiers, bool meta) {
    if (meta || modifiers.ctrl || modifiers.alt) return std::nullopt;
    const bool function = key >= NamedKey::f1 && key <= NamedKey::f12;
    if (function) {
        const bool unused = key == NamedKey::f2 || key == NamedKey::f4 || key == NamedKey::f8 ||
                            key == NamedKey::f9;
        // Shift is still passed on, so Shift+F2 gives 85.
        return unused ? namedKey(key, modifiers) : std::nullopt;
    }
    // Stricter than namedKey, which accepts Enter, Esc and Backspace with Shift.
    if (modifiers.shift || key == NamedKey::tab || key == NamedKey::printScreen) {
        return std::nullopt;
    }
    return namedKey(key, modifiers);
}

std::optional<Key> pageCharacterKey(char32_t ch, Modifiers modifiers, bool meta) {
    if (meta || modifiers.alt) return std::nullopt;
    // Ctrl passes only with C, in either case and without Shift; characterKey then turns it into
    // character 3.
    if (modifiers.ctrl && (modifiers.shift || (ch != U'c' && ch != U'C'))) return std::nullopt;
    return characterKey(ch, modifiers);
}

}  // namespace console
