// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace tune {

enum class Articulation { normal, legato, staccato };

// The settings a string can change; one set lives for the player's whole life.
struct PlayerSettings {
    int tempo = 120;  // quarter notes per minute, 32 to 255
    int length = 4;   // default note length, 1 (whole) to 64
    int octave = 4;   // 0 to 6
    Articulation articulation = Articulation::normal;

    bool operator==(const PlayerSettings&) const = default;
};

}  // namespace tune
