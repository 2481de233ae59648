// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/CellWidth.h"

#include <utf8proc.h>

#include <array>

namespace terminal {

namespace {

struct Range {
    char32_t from;
    char32_t to;
};

// One column by Unicode, but not on every terminal: older width tables (a terminal's own, or
// its C library's) make these wide or join them to the character before.
constexpr std::array disputed = {
    Range{0x06DE, 0x06DE},    // an Arabic sign that once was an enclosing mark
    Range{0x1160, 0x11FF},    // Hangul vowels and finals, which join into a syllable
    Range{0xD7B0, 0xD7FF},    // the same, extended
    Range{0x2E80, 0xA4CF},    // the CJK blocks, wide as a whole on older tables
    Range{0x1F000, 0x1FAFF},  // pictographs, emoji on many terminals (and flags in pairs)
};

}  // namespace

bool oneCellWide(char32_t ch) {
    if (ch >= 0x20 && ch <= 0x7E) return true;
    if (ch > 0x10FFFF) return false;
    const auto code = static_cast<utf8proc_int32_t>(ch);
    switch (utf8proc_category(code)) {
        case UTF8PROC_CATEGORY_CN:  // unassigned: may become anything
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return false;
        default:
            break;
    }
    for (const Range& r : disputed) {
        if (ch >= r.from && ch <= r.to) return false;
    }
    return utf8proc_charwidth(code) == 1;
}

}  // namespace terminal
