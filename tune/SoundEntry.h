// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>

namespace tune {

// sound: the sounding part of a note, or a rest. gap: the silent tail of a non-legato note.
enum class EntryKind : std::uint8_t { sound, gap };

struct SoundEntry {
    EntryKind kind = EntryKind::sound;
    std::uint16_t ticks = 1;  // at least 1
    int hertz = 0;            // 0 is silence: every rest and every gap

    bool operator==(const SoundEntry&) const = default;
};

}  // namespace tune
