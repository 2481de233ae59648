// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/SquareWave.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tune/Pitch.h"

namespace tune {

// Steps a phase, counted in cycles, once per sounding sample and takes the sign from which half it
// is in. The returned state must go into the next block, or the wave jumps at the seam.
WaveState renderSquare(std::span<std::int16_t> out, std::int64_t firstSample,
                       std::span<const PitchChange> changes, WaveState state,
                       const WaveFormat& format) {
    const double rate = format.sampleRate;
    auto stepOf = [rate](int hertz) { return hertz > 0 ? timerHertz(hertz) / rate : 0.0; };
    double step = stepOf(state.hertz);
    std::size_t next = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::int64_t sample = firstSample + static_cast<std::int64_t>(i);
        // The last change due wins, so 220 then 0 at one sample is silent. Changes already applied
        // may be passed again.
        while (next < changes.size() && changes[next].sample <= sample) {
            state.hertz = changes[next].hertz;
            step = stepOf(state.hertz);
            ++next;
        }
        if (state.hertz > 0) {
            out[i] =
                state.phase < 0.5 ? format.amplitude : static_cast<std::int16_t>(-format.amplitude);
            state.phase += step;
            // Taking off whole cycles keeps the phase below 1 even when a step exceeds one cycle.
            state.phase -= std::floor(state.phase);
        } else {
            out[i] = 0;
        }
    }
    return state;
}

}  // namespace tune
