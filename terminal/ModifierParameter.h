// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <optional>

#include "console/KeyTable.h"

namespace terminal {

// xterm's modifier parameter ("CSI 1;5D" for Ctrl+Left) is 1 plus these bits.
inline constexpr unsigned shiftBit = 1;
inline constexpr unsigned altBit = 2;
inline constexpr unsigned ctrlBit = 4;

// The bits of a modifier parameter, 1 to 256. Beyond xterm's four (Meta counts as Alt), the
// progressive keyboard protocol adds super and hyper (taken as Alt too) and the Caps Lock and
// Num Lock states, which change no key.
constexpr std::optional<unsigned> modifierBits(int parameter) {
    constexpr unsigned metaBit = 8;
    constexpr unsigned otherAltBits = 16 | 32 | metaBit;
    constexpr unsigned lockBits = 64 | 128;
    if (parameter < 1 || parameter > 256) return std::nullopt;
    unsigned bits = static_cast<unsigned>(parameter - 1) & ~lockBits;
    if ((bits & otherAltBits) != 0) bits = (bits & ~otherAltBits) | altBit;
    return bits;
}

constexpr console::Modifiers modifiersOf(unsigned bits) {
    return {(bits & shiftBit) != 0, (bits & ctrlBit) != 0, (bits & altBit) != 0};
}

}  // namespace terminal
