// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tune/PlayerSettings.h"
#include "tune/SoundEntry.h"

namespace tune {

// Malformed notation is a programming error of the caller: the whole text is refused before
// anything is queued or any setting changes. `position` is the offset of the offending
// character in the text (the text's length when it ends too early).
class NotationError : public std::invalid_argument {
  public:
    NotationError(std::size_t position, const std::string& reason);
    [[nodiscard]] std::size_t position() const { return position_; }

  private:
    std::size_t position_;
};

struct Reading {
    std::vector<SoundEntry> entries;  // in the order they are to sound
    PlayerSettings settings;          // the settings after the text
};

// Reads a whole text from `settings`. Pure: no clock, no queue, no I/O. Every entry it gives has
// at least one tick, and it gives at most two entries per character of text.
// Refused (NotationError): unknown commands, a command without its number, a number of more than
// four digits, values out of range (lengths 1-64, tempo 32-255, octave 0-6), the accidentals
// C-, F-, B+, E+ (and B#, E#), and anything that is none of these.
[[nodiscard]] Reading readNotation(std::string_view text, PlayerSettings settings);

}  // namespace tune
