// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/LegacyKeys.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "console/KeyTable.h"
#include "console/Utf8.h"
#include "terminal/ModifierParameter.h"
#include "terminal/ProtocolKeys.h"

namespace terminal {

namespace {

constexpr unsigned char esc = 0x1B;

// The key a control character stands for; Ctrl is in its modifiers where it has to be held.
// Where several keys send the same byte, this is the one taken: 9, 13 and 8 are Tab, Enter and
// Backspace (also Ctrl+I, M and H, which the key table gives the same), 127 is Backspace (also
// Ctrl+8), 0 is Ctrl+2 (also Ctrl+Space and Ctrl+@), 28 to 31 are Ctrl+4 to Ctrl+7 (also
// Ctrl+\ ] ^ _). Ctrl+3 and Ctrl+[, which send Esc's byte, are Esc; the decoder sees to that.
struct ControlPress {
    std::optional<console::NamedKey> named;
    char32_t character = 0;
};

ControlPress controlPress(unsigned char byte) {
    switch (byte) {
        case 9:
            return {console::NamedKey::tab};
        case 13:
            return {console::NamedKey::enter};
        case 8:
        case 127:
            return {console::NamedKey::backspace};
        case 0:
            return {std::nullopt, U'2'};
        default:
            break;
    }
    if (byte >= 28) return {std::nullopt, U'4' + (byte - 28)};
    return {std::nullopt, U'a' + byte - 1};
}

// A byte below 0x80 other than ESC, with Alt when an ESC came before it.
std::optional<console::Key> asciiKey(unsigned char byte, bool alt) {
    if (byte >= 32 && byte != 127) return console::characterKey(byte, {false, false, alt});
    const ControlPress press = controlPress(byte);
    if (press.named) return console::namedKey(*press.named, {false, false, alt});
    return console::characterKey(press.character, {false, true, alt});
}

// One UTF-8 character starting with a lead byte of 0x80 or more; a malformed one is dropped.
InputStep utf8Step(std::string_view s, bool alt) {
    console::Utf8Decoder decoder;
    for (const char b : s) {
        switch (decoder.take(static_cast<unsigned char>(b))) {
            case console::Utf8Decoder::Result::pending:
                break;
            case console::Utf8Decoder::Result::character:
                return keyStep(console::characterKey(decoder.character(), {false, false, alt}));
            case console::Utf8Decoder::Result::invalid:
                return noKey;
            case console::Utf8Decoder::Result::cut:
                return {Verdict::broken};
        }
    }
    return needMore;
}

// A named key with xterm's modifier bits.
InputStep namedStep(console::NamedKey key, unsigned bits) {
    return keyStep(console::namedKey(key, modifiersOf(bits)));
}

// Numeric parameters "n;m"; missing ones are 0. Nothing but digits and ';' belongs to a key.
std::optional<std::array<int, 2>> parameters(std::string_view body, int& count) {
    std::array<int, 2> values{};
    count = body.empty() ? 0 : 1;
    for (const char c : body) {
        if (c == ';') {
            if (count == 2) return std::nullopt;
            ++count;
        } else if (c >= '0' && c <= '9') {
            int& v = values[static_cast<std::size_t>(count - 1)];
            v = v * 10 + (c - '0');
            if (v > 999) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return values;
}

std::optional<console::NamedKey> letterKey(char final) {
    switch (final) {
        case 'A':
            return console::NamedKey::up;
        case 'B':
            return console::NamedKey::down;
        case 'C':
            return console::NamedKey::right;
        case 'D':
            return console::NamedKey::left;
        case 'H':
            return console::NamedKey::home;
        case 'F':
            return console::NamedKey::end;
        case 'P':
            return console::NamedKey::f1;
        case 'Q':
            return console::NamedKey::f2;
        case 'R':
            return console::NamedKey::f3;
        case 'S':
            return console::NamedKey::f4;
        default:
            return std::nullopt;
    }
}

// rxvt's lower-case arrows: Shift after CSI, Ctrl after SS3.
std::optional<console::NamedKey> rxvtArrow(char final) {
    switch (final) {
        case 'a':
            return console::NamedKey::up;
        case 'b':
            return console::NamedKey::down;
        case 'c':
            return console::NamedKey::right;
        case 'd':
            return console::NamedKey::left;
        default:
            return std::nullopt;
    }
}

struct TildeKey {
    console::NamedKey named;
    unsigned modifiers;
};

// "CSI n ~": the editing keys and F1-F12 of VT220-style terminals. 25 to 34 are what the
// Linux console and rxvt send for Shift+F3 to Shift+F10.
std::optional<TildeKey> tildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return TildeKey{console::NamedKey::home, 0};
        case 2:
            return TildeKey{console::NamedKey::insert, 0};
        case 3:
            return TildeKey{console::NamedKey::del, 0};
        case 4:
        case 8:
            return TildeKey{console::NamedKey::end, 0};
        case 5:
            return TildeKey{console::NamedKey::pageUp, 0};
        case 6:
            return TildeKey{console::NamedKey::pageDown, 0};
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return TildeKey{console::functionKey(n - 10), 0};
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return TildeKey{console::functionKey(n - 11), 0};
        case 23:
        case 24:
            return TildeKey{console::functionKey(n - 12), 0};
        case 25:
        case 26:
            return TildeKey{console::functionKey(n - 22), shiftBit};
        case 28:
        case 29:
            return TildeKey{console::functionKey(n - 23), shiftBit};
        case 31:
        case 32:
        case 33:
        case 34:
            return TildeKey{console::functionKey(n - 24), shiftBit};
        default:
            return std::nullopt;
    }
}

// `alt`: the modifier bits an ESC before the sequence adds (urxvt's and PuTTY's Alt).
InputStep csiKey(std::string_view body, char final, unsigned alt) {
    if (body.starts_with('?')) return replyStep(body, final);
    if (final == 'u') return protocolStep(body);
    int count = 0;
    const auto params = parameters(body, count);
    if (!params) return noKey;
    const auto [first, second] = *params;
    if (final == '~' || final == '^' || final == '$') {
        if (count == 0) return noKey;
        const auto tilde = tildeKey(first);
        const auto mods = count == 2 ? modifierBits(second) : std::optional<unsigned>{0};
        if (!tilde || !mods) return noKey;
        // rxvt's Ctrl and Shift forms.
        const unsigned rxvt = final == '^' ? ctrlBit : final == '$' ? shiftBit : 0;
        return namedStep(tilde->named, tilde->modifiers | *mods | rxvt | alt);
    }
    // Letter finals carry no parameter, or "1;m" for the modifiers.
    std::optional<unsigned> mods = 0;
    if (count == 2 && (first == 0 || first == 1)) {
        mods = modifierBits(second);
    } else if (count != 0 && !(count == 1 && first == 1)) {
        mods = std::nullopt;
    }
    if (!mods) return noKey;
    // Back-tab: Tab with Shift, whatever else is held.
    if (final == 'Z') return namedStep(console::NamedKey::tab, *mods | shiftBit | alt);
    if (const auto named = letterKey(final)) return namedStep(*named, *mods | alt);
    if (const auto arrow = rxvtArrow(final); arrow && count == 0) {
        return namedStep(*arrow, shiftBit | alt);
    }
    return noKey;
}

InputStep ss3Key(std::string_view body, char final, unsigned alt) {
    int count = 0;
    const auto params = parameters(body, count);
    if (!params) return noKey;
    const auto [first, second] = *params;
    // Old forms put the modifier alone after SS3 ("ESC O 5 A"), newer ones as "1;m".
    std::optional<unsigned> mods = 0;
    if (count == 1) mods = modifierBits(first);
    if (count == 2) mods = first == 1 ? modifierBits(second) : std::nullopt;
    if (!mods) return noKey;
    if (const auto named = letterKey(final)) return namedStep(*named, *mods | alt);
    if (count != 0) return noKey;
    if (const auto arrow = rxvtArrow(final)) return namedStep(*arrow, ctrlBit | alt);
    if (final == 'M') return namedStep(console::NamedKey::enter, alt);  // keypad Enter
    return noKey;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "ESC [ ...": held until its final byte; the Linux console's "ESC [ [ A" is F1. rxvt ends its
// Shift forms of the editing and function keys with '$' ("ESC [ 7 $"), elsewhere an
// intermediate byte.
InputStep csiStep(std::string_view s, unsigned alt) {
    if (s.size() == 2) return needMore;
    if (s[2] == '[') {
        if (s.size() == 3) return needMore;
        const auto b = static_cast<unsigned char>(s[3]);
        if (b >= 'A' && b <= 'E') return namedStep(console::functionKey(b - 'A' + 1), alt);
        return isFinal(b) ? noKey : InputStep{Verdict::broken};
    }
    const auto last = static_cast<unsigned char>(s.back());
    const std::string_view body = s.substr(2, s.size() - 3);
    const bool rxvtShift = last == '$' && allDigits(body);
    if (isParameterOrIntermediate(last) && !rxvtShift) return needMore;
    if (!isFinal(last) && !rxvtShift) return {Verdict::broken};
    // Replies and protocol key events come with no Alt prefix: an ESC before them was Esc.
    if (alt != 0 && (body.starts_with('?') || last == 'u')) {
        return {Verdict::broken, console::escKey, {}, s.size()};
    }
    return csiKey(body, static_cast<char>(last), alt);
}

InputStep ss3Step(std::string_view s, unsigned alt) {
    if (s.size() == 2) return needMore;
    const auto last = static_cast<unsigned char>(s.back());
    if (isParameterOrIntermediate(last)) return needMore;
    if (isFinal(last)) return ss3Key(s.substr(2, s.size() - 3), static_cast<char>(last), alt);
    return {Verdict::broken};
}

// ESC twice. Before a CSI or SS3 sequence it is Alt with that key, as urxvt and PuTTY send it;
// otherwise the first ESC is the Esc key and the rest starts afresh.
InputStep doubleEscapeStep(std::string_view s) {
    if (s.size() == 2) return needMore;
    const std::string_view rest = s.substr(1);
    if (rest[1] == '[') return csiStep(rest, altBit);
    if (rest[1] == 'O') return ss3Step(rest, altBit);
    return {Verdict::broken, console::escKey, {}, rest.size()};
}

InputStep escapeStep(std::string_view s) {
    const auto second = static_cast<unsigned char>(s[1]);
    if (second == '[') return csiStep(s, 0);
    if (second == 'O') return ss3Step(s, 0);
    if (second == esc) return doubleEscapeStep(s);
    if (second >= 0x80) return utf8Step(s.substr(1), true);
    return keyStep(asciiKey(second, true));
}

}  // namespace

InputStep legacyStep(std::string_view held) {
    const auto first = static_cast<unsigned char>(held[0]);
    if (first == esc) return held.size() == 1 ? needMore : escapeStep(held);
    if (first >= 0x80) return utf8Step(held, false);
    return keyStep(asciiKey(first, false));
}

}  // namespace terminal
