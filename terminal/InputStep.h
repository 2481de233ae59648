// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>

#include "console/Key.h"

namespace terminal {

// What a terminal says back to the game's questions; no key.
enum class TerminalReply : std::uint8_t {
    keyboardFlags,     // "CSI ? flags u": it has the progressive keyboard protocol
    deviceAttributes,  // "CSI ? ... c": every terminal answers this, and answers in order
};

enum class Verdict : std::uint8_t { incomplete, key, dropped, broken, reply };

// What the bytes a terminal sent so far amount to. `broken`: the last byte cannot continue the
// sequence, so the bytes before it are decided (as `key`, or dropped when it is empty) and the
// last `again` bytes start afresh.
struct InputStep {
    Verdict verdict;
    console::Key key{};
    TerminalReply reply{};
    std::size_t again = 1;
};

inline constexpr InputStep needMore{Verdict::incomplete};
inline constexpr InputStep noKey{Verdict::dropped};

// The key the bytes give, or none of the key table's keys: dropped whole.
template <typename MaybeKey>
constexpr InputStep keyStep(const MaybeKey& key) {
    return key ? InputStep{Verdict::key, *key} : noKey;
}

}  // namespace terminal
