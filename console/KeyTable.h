// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <optional>

#include "console/Key.h"

namespace console {

// The keyboard's key table: which key presses are keys of the game, and which key text each
// one gives. Every realisation of the keyboard (the terminal's decoders of legacy bytes and of
// the progressive keyboard protocol, the window's key events) names the key pressed and the
// modifiers held and asks this table, so a key means the same wherever it is pressed. A
// combination the table does not list is no key at all: it is dropped, never passed on as its
// plain key. Where the table had to choose, it follows what a legacy terminal sends for the
// key, since a legacy terminal is the one realisation that cannot choose.

// The modifiers held with a key.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    constexpr bool operator==(const Modifiers&) const = default;
};

// The keys that type no character of their own.
enum class NamedKey : std::uint8_t {
    up,
    down,
    right,
    left,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    enter,
    esc,
    backspace,
    tab,
    printScreen,
};

// F1 to F12 by number.
constexpr NamedKey functionKey(int n) {
    return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + n - 1);
}

// The cursor, editing and function keys have a PC code alone and with the one modifier that
// counts (Alt before Ctrl before Shift), where the PC lists one. Enter, Esc and Backspace give
// their character alone, with Shift or with Ctrl; Tab gives Tab, or Shift+Tab with Shift, and
// Ctrl changes neither; none of the four is a key with Alt. PrtSc is a key only with Ctrl.
std::optional<Key> namedKey(NamedKey key, Modifiers modifiers);

// A key that types a character. `ch` is what the key types with Shift applied where the
// realisation knows that (text input, a terminal's bytes) or the key's own character where it
// knows only that (a key code): the rules below give the same for both wherever they can.
// - Alone or with Shift: the character (Shift makes a letter a capital); a control character is
//   no key.
// - With Alt, Ctrl held or not (Alt counts first): Alt's PC code for a letter, and without Shift
//   for a digit, the minus key or the equals key; nothing else.
// - With Ctrl: a letter gives its control character, 1 to 26, Shift held or not. Without Shift
//   the others are as in a terminal: Space, 2, @ and ` give Ctrl+2; 4 to 7 and \ ] ^ _ / | } ~
//   the control characters 28 to 31; 3, [, { and 8, whose control characters would be Esc and
//   Backspace, are no key; every other character stays itself (Ctrl+1 is "1"). With Shift a key
//   other than a letter is no key, since what it types depends on the layout.
std::optional<Key> characterKey(char32_t ch, Modifiers modifiers);

// The keypad's digit keys and its decimal point key: a digit or a cursor or editing key each.
enum class KeypadKey : std::uint8_t {
    zero,
    one,
    two,
    three,
    four,
    five,
    six,
    seven,
    eight,
    nine,
    point,
};

// Which of its two keys a keypad key is.
enum class KeypadLayer : std::uint8_t { digits, cursor };

// As on a PC keyboard: Num Lock chooses the digits, and Shift turns that round for the key
// (Num Lock on, Shift+1 is End; off, 1 is End and Shift+1 is "1").
constexpr KeypadLayer keypadLayer(bool numLock, bool shift) {
    return numLock != shift ? KeypadLayer::digits : KeypadLayer::cursor;
}

// A keypad key on its layer with the modifiers held; the layer has spent the Shift. On the
// digits' layer the decimal point is '.'. The keypad's 5 has no cursor key.
std::optional<Key> keypadKey(KeypadKey key, KeypadLayer layer, Modifiers modifiers);

// A browser page shares the keyboard with its browser, so it takes only what a player types
// for the game, and every other key press stays the browser's (its shortcuts, its menus, Tab
// between the page's controls):
// - a character alone or with Shift, and Ctrl+C, which is a key of the game here as anywhere;
// - Enter, Esc, Backspace and the cursor and editing keys, alone;
// - the function keys the browser has no use for, F2, F4, F8 and F9, alone or with Shift.
// Any other Ctrl, every Alt and every Meta (the Windows or Command key) combination, Tab and
// F1, F3, F5, F6, F7, F10, F11 and F12 are no key of the game on a page. Where the page takes
// a key, it is the key the other realisations give.
std::optional<Key> pageNamedKey(NamedKey key, Modifiers modifiers, bool meta);
std::optional<Key> pageCharacterKey(char32_t ch, Modifiers modifiers, bool meta);

}  // namespace console
