// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace tune {

// A change of the voice at a sample position of the output stream: a frequency in whole hertz
// (sounded as a PC timer divisor gives it) or 0 for silence.
struct PitchChange {
    std::int64_t sample;
    int hertz;
};

// What carries over from one block of samples to the next, so that the wave is continuous.
struct WaveState {
    double phase = 0.0;  // in cycles, 0 <= phase < 1; kept through silence
    int hertz = 0;
};

struct WaveFormat {
    int sampleRate = 48000;
    std::int16_t amplitude = 6000;
};

// The sample of a stream at `rate` that falls `elapsed` after its sample 0.
[[nodiscard]] constexpr std::int64_t samplesIn(std::chrono::nanoseconds elapsed, int rate) {
    const std::int64_t ns = elapsed.count();
    constexpr std::int64_t perSecond = 1000000000;
    return (ns / perSecond) * rate + (ns % perSecond) * rate / perSecond;
}

// Renders samples [firstSample, firstSample + out.size()) of a square wave. `changes` are in
// order of sample; those before firstSample take effect at its start, those at or after the
// block's end are left for later. Pure: the same arguments always give the same samples.
[[nodiscard]] WaveState renderSquare(std::span<std::int16_t> out, std::int64_t firstSample,
                                     std::span<const PitchChange> changes, WaveState state,
                                     const WaveFormat& format);

}  // namespace tune
