// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>

namespace testkit {

// One note of the title tune as it must be heard: the PC timer divisor of its pitch, the tick it
// begins on counted from the tune's first tick, and the ticks it sounds.
struct ScoredNote {
    int divisor;
    int start;
    int ticks;
};

// The title tune written out by hand from its two strings, not computed by the player, so that a
// wrong note, octave or order in the strings shows against it. At tempo 200 an eighth sounds 78
// ticks of 88, a quarter 157 of 179, a dotted quarter 235 of 268; P64 is 10 ticks, P32 22, P4 180.
// Divisors are floor(1193180 / hertz): D1 147 Hz 8116, E1 165 Hz 7231, F+1 185 Hz 6449,
// G1 196 Hz 6087, A1 220 Hz 5423, B1 247 Hz 4830, C+2 277 Hz 4307, D2 294 Hz 4058.
inline constexpr int titleTuneTicks = 4230;
inline constexpr std::array<ScoredNote, 35> titleTuneScore = {{
    // DF+A>DC+<A in eighths, P64
    {8116, 0, 78},
    {6449, 88, 78},
    {5423, 176, 78},
    {4058, 264, 78},
    {4307, 352, 78},
    {5423, 440, 78},
    // L4 B. A G F+, P32
    {4830, 538, 235},
    {5423, 806, 157},
    {6087, 985, 157},
    {6449, 1164, 157},
    // L8 E F+ G B, L4 A. P64: the first string ends at tick 1995
    {7231, 1365, 78},
    {6449, 1453, 78},
    {6087, 1541, 78},
    {4830, 1629, 78},
    {5423, 1717, 235},
    // L8 B A G F+ E F+ G A, P32
    {4830, 1995, 78},
    {5423, 2083, 78},
    {6087, 2171, 78},
    {6449, 2259, 78},
    {7231, 2347, 78},
    {6449, 2435, 78},
    {6087, 2523, 78},
    {5423, 2611, 78},
    // B >C+ D <B A F+ G A B
    {4830, 2721, 78},
    {4307, 2809, 78},
    {4058, 2897, 78},
    {4830, 2985, 78},
    {5423, 3073, 78},
    {6449, 3161, 78},
    {6087, 3249, 78},
    {5423, 3337, 78},
    {4830, 3425, 78},
    // L4 A F+ D, P4: silent from tick 4050 to the end at 4230
    {5423, 3513, 157},
    {6449, 3692, 157},
    {8116, 3871, 157},
}};

}  // namespace testkit
