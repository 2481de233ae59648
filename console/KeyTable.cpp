#include "console/KeyTable.h"

#include <array>

namespace console {

namespace {

// PC codes of a named key alone and with each modifier; 0 where the combination is not listed.
struct PcCodes {
    std::uint8_t plain, shift, ctrl, alt;
};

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

// Scan codes of the letters A to Z, which Alt+letter reports.
constexpr std::array<std::uint8_t, 26> letterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                          36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                          31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

std::optional<Key> namedKey(NamedKey key, Modifier modifier) {
    const PcCodes& codes = pcCodes[static_cast<std::size_t>(key)];
    std::uint8_t code = 0;
    switch (modifier) {
        case Modifier::none:
            code = codes.plain;
            break;
        case Modifier::shift:
            code = codes.shift;
            break;
        case Modifier::ctrl:
            code = codes.ctrl;
            break;
        case Modifier::alt:
            code = codes.alt;
            break;
    }
    if (code == 0) return std::nullopt;
    return Key::extended(code);
}

std::optional<Key> altKey(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') return Key::extended(letterScanCodes[ch - U'a']);
    if (ch >= U'A' && ch <= U'Z') return Key::extended(letterScanCodes[ch - U'A']);
    if (ch >= U'1' && ch <= U'9')
        return Key::extended(static_cast<std::uint8_t>(120 + (ch - U'1')));
    if (ch == U'0') return Key::extended(129);
    if (ch == U'-') return Key::extended(130);
    if (ch == U'=') return Key::extended(131);
    return std::nullopt;
}

std::optional<Key> editingKey(EditingKey key, Modifier modifier) {
    const bool alt = modifier == Modifier::alt;
    switch (key) {
        case EditingKey::enter:
            if (!alt) return enterKey;
            break;
        case EditingKey::escape:
            if (!alt) return escKey;
            break;
        case EditingKey::backspace:
            if (!alt) return Key::character(8);
            break;
        case EditingKey::tab:
            if (modifier == Modifier::none) return Key::character(9);
            if (modifier == Modifier::shift) return shiftTabKey;
            break;
        case EditingKey::printScreen:
            if (modifier == Modifier::ctrl) return ctrlPrintScreenKey;
            break;
    }
    return std::nullopt;
}

std::optional<Key> ctrlKey(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') return Key::character(ch - U'a' + 1);
    if (ch >= U'A' && ch <= U'Z') return Key::character(ch - U'A' + 1);
    if (ch == U'2') return ctrlTwoKey;
    return std::nullopt;
}

std::optional<Key> typedKey(char32_t ch) {
    if (ch < 32 || ch == 127) return std::nullopt;
    return Key::character(ch);
}

}  // namespace console
