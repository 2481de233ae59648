// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "tune/PlayerSettings.h"

namespace tune {

// Length n (1 whole ... 64 sixty-fourth) at a tempo, with dots, in units of 1.5 ticks.
[[nodiscard]] constexpr int unitsOf(int tempo, int length, int dots) {
    const int plain = 96000 / (tempo * length);
    int total = plain;
    // Each dot adds half of what the step before it added, rounded down.
    for (int add = plain / 2; dots > 0 && add > 0; --dots, add /= 2) total += add;
    return total;
}

struct NoteSplit {
    int sounding;  // units
    int gap;       // units; 0 means no gap entry
};

[[nodiscard]] constexpr NoteSplit splitNote(int units, Articulation articulation) {
    auto atLeastOne = [](int u) { return u < 1 ? 1 : u; };
    switch (articulation) {
        case Articulation::legato:
            return {units, 0};
        case Articulation::staccato:
            return {atLeastOne(3 * units / 4), units / 4};
        case Articulation::normal:
            break;
    }
    return {atLeastOne(7 * units / 8), units / 8};
}

// One unit is one and a half ticks; each entry is converted by itself.
[[nodiscard]] constexpr int ticksOf(int units) {
    return units + units / 2;
}

}  // namespace tune
