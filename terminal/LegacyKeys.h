// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <string_view>

#include "terminal/InputStep.h"

namespace terminal {

// What the bytes held so far amount to, in the forms a terminal sends without the progressive
// keyboard protocol: UTF-8 characters, control characters, ESC before a key for Alt, and the
// escape sequences of xterm, VTE, tmux/screen, rxvt and the Linux console for the cursor,
// editing and function keys. Every key it finds is the key table's; the protocol's own key
// events and the terminal's replies, which arrive in the same CSI framing, are handed on.
InputStep legacyStep(std::string_view held);

// Beyond this a sequence is too long to be a key and is swallowed up to its final byte.
inline constexpr std::size_t longestSequence = 32;

constexpr bool isParameterOrIntermediate(unsigned char b) {
    return b >= 0x20 && b <= 0x3F;
}
constexpr bool isFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}

}  // namespace terminal
