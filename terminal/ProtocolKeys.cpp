// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/ProtocolKeys.h"

#include <array>
#include <optional>
#include <string_view>

#include "console/KeyTable.h"
#include "terminal/ModifierParameter.h"

namespace terminal {

namespace {

struct ProtocolKey {
    char32_t code = 0;
    int modifiers = 1;
    int event = 1;  // 1 press, 2 repeat, 3 release
};

std::optional<ProtocolKey> protocolKey(std::string_view body) {
    ProtocolKey key;
    int field = 0;
    int subfield = 0;
    long value = 0;
    bool digits = false;
    const auto store = [&]() -> bool {
        if (!digits) return field != 0 || subfield != 0;  // only the code is required
        if (field == 0 && subfield == 0) key.code = static_cast<char32_t>(value);
        if (field == 1 && subfield == 0) key.modifiers = static_cast<int>(value);
        if (field == 1 && subfield == 1) key.event = static_cast<int>(value);
        return true;
    };
    for (const char c : body) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
            if (value > 0x10FFFF) return std::nullopt;
        } else if (c == ':' || c == ';') {
            if (!store()) return std::nullopt;
            if (c == ';') {
                ++field;
                subfield = 0;
            } else {
                ++subfield;
            }
            value = 0;
            digits = false;
        } else {
            return std::nullopt;
        }
    }
    if (!store()) return std::nullopt;
    return key;
}

// The keys the protocol names by codes of their own instead of by their character.
std::optional<console::NamedKey> functionalKey(char32_t code) {
    switch (code) {
        case 27:
            return console::NamedKey::esc;
        case 13:
            return console::NamedKey::enter;
        case 9:
            return console::NamedKey::tab;
        case 127:
        case 8:
            return console::NamedKey::backspace;
        case 57361:
            return console::NamedKey::printScreen;
        default:
            return std::nullopt;
    }
}

// The keypad, which the protocol reports apart from the main keys: its digit keys as the
// terminal found them (a digit, or the cursor key that Num Lock and Shift made of it), and
// the operators as the characters they type.
struct KeypadPress {
    console::KeypadKey key;
    console::KeypadLayer layer;
};

std::optional<KeypadPress> keypadPress(char32_t code) {
    using console::KeypadKey;
    constexpr char32_t keypadZero = 57399;
    constexpr char32_t keypadDecimal = 57409;
    constexpr char32_t keypadLeft = 57417;
    constexpr std::array<KeypadKey, 10> cursorKeys = {
        KeypadKey::four,  KeypadKey::six,   KeypadKey::eight, KeypadKey::two,  KeypadKey::nine,
        KeypadKey::three, KeypadKey::seven, KeypadKey::one,   KeypadKey::zero, KeypadKey::point};
    if (code >= keypadZero && code <= keypadDecimal) {
        return KeypadPress{static_cast<KeypadKey>(code - keypadZero), console::KeypadLayer::digits};
    }
    if (code >= keypadLeft && code < keypadLeft + cursorKeys.size()) {
        return KeypadPress{cursorKeys[code - keypadLeft], console::KeypadLayer::cursor};
    }
    return std::nullopt;
}

std::optional<char32_t> keypadOperator(char32_t code) {
    constexpr char32_t keypadDivide = 57410;
    constexpr std::array<char32_t, 7> operators = {U'/', U'*', U'-', U'+', U'\r', U'=', U','};
    if (code < keypadDivide || code >= keypadDivide + operators.size()) return std::nullopt;
    return operators[code - keypadDivide];
}

}  // namespace

InputStep protocolStep(std::string_view body) {
    constexpr char32_t firstFunctional = 57344;
    constexpr char32_t lastFunctional = 63743;
    const auto key = protocolKey(body);
    if (!key || key->event == 3) return noKey;  // releases are no key presses
    const auto bits = modifierBits(key->modifiers);
    if (!bits) return noKey;
    const console::Modifiers modifiers = modifiersOf(*bits);
    char32_t code = key->code;
    if (const auto keypad = keypadPress(code)) {
        return keyStep(console::keypadKey(keypad->key, keypad->layer, modifiers));
    }
    if (const auto op = keypadOperator(code)) code = *op;
    if (const auto named = functionalKey(code))
        return keyStep(console::namedKey(*named, modifiers));
    // The functional keys' other private codes are no character.
    if (code >= firstFunctional && code <= lastFunctional) return noKey;
    // The code is the key's unshifted character: with Shift alone only a letter has a shifted
    // form that does not depend on the layout (and a terminal sends the others as text).
    const bool letter = (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
    if (modifiers.shift && !modifiers.ctrl && !modifiers.alt && !letter) return noKey;
    return keyStep(console::characterKey(code, modifiers));
}

InputStep replyStep(std::string_view body, char final) {
    for (const char c : body.substr(1)) {
        if ((c < '0' || c > '9') && c != ';') return noKey;
    }
    if (final == 'u') return {Verdict::reply, {}, TerminalReply::keyboardFlags};
    if (final == 'c') return {Verdict::reply, {}, TerminalReply::deviceAttributes};
    return noKey;
}

}  // namespace terminal
