#pragma once

#include <cstdint>
#include <optional>

#include "console/Key.h"

namespace console {

// The keyboard's key table: which key presses are keys of the game and which PC extended code
// each one has. Every realisation of the keyboard (the terminal's decoder, the window's events)
// asks this table, so a key means the same wherever it is pressed. A combination the table does
// not list is no key at all: it is dropped, never passed on as its plain key.

// The keys that carry a PC extended code of their own.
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
};

// The one modifier a PC keyboard reports with a key: Alt before Ctrl before Shift.
enum class Modifier : std::uint8_t { none, shift, ctrl, alt };

// The modifier that counts when several are held.
constexpr Modifier strongestModifier(bool shift, bool ctrl, bool alt) {
    if (alt) return Modifier::alt;
    if (ctrl) return Modifier::ctrl;
    if (shift) return Modifier::shift;
    return Modifier::none;
}

// F1 to F12 by number.
constexpr NamedKey functionKey(int n) {
    return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + n - 1);
}

// A named key with a modifier, or nothing when the table does not list that combination.
std::optional<Key> namedKey(NamedKey key, Modifier modifier);

// Alt with a letter (either case), a digit, '-' or '='; nothing for any other character.
std::optional<Key> altKey(char32_t ch);

// The keys that type a control character of their own, and Print Screen.
enum class EditingKey : std::uint8_t { enter, escape, backspace, tab, printScreen };

// An editing key with a modifier: Enter with any but Alt, Esc and Backspace without Alt, Tab
// alone and with Shift, Print Screen with Ctrl; nothing for the others.
std::optional<Key> editingKey(EditingKey key, Modifier modifier);

// Ctrl with a letter (either case) is its control character, Ctrl+2 a key of its own; nothing
// for any other character.
std::optional<Key> ctrlKey(char32_t ch);

// A typed character is itself, unless it is a control character.
std::optional<Key> typedKey(char32_t ch);

// The listed keys that are neither named keys nor Alt with a character.
inline constexpr Key shiftTabKey = Key::extended(15);
inline constexpr Key ctrlTwoKey = Key::extended(3);
inline constexpr Key ctrlPrintScreenKey = Key::extended(114);

}  // namespace console
