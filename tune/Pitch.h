// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>

namespace tune {

// Semitones from C within an octave: C 0 ... B 11.
inline constexpr std::array<int, 12> octaveSixHertz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                       5920, 6272, 6645, 7040, 7459, 7902};

// The frequency of a semitone (0..11) in an octave (0..6): the octave-6 value halved per octave
// down, rounded to the nearest hertz with halves up.
[[nodiscard]] constexpr int noteHertz(int octave, int semitone) {
    const int divisor = 1 << (6 - octave);
    const int table = octaveSixHertz.at(static_cast<unsigned>(semitone));
    return (2 * table + divisor) / (2 * divisor);
}

// What a PC timer counting 1,193,180 Hz actually sounds for a note of `hertz`.
[[nodiscard]] constexpr double timerHertz(int hertz) {
    constexpr int timerClock = 1193180;
    return static_cast<double>(timerClock) / static_cast<double>(timerClock / hertz);
}

}  // namespace tune
