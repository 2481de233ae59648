// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/SquareWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tune/Pitch.h"

namespace tune {
namespace {

constexpr WaveFormat format{48000, 6000};

std::vector<std::int16_t> render(std::int64_t count, const std::vector<PitchChange>& changes) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    (void)renderSquare(out, 0, changes, {}, format);
    return out;
}

// Frequency from the first to the last rising edge.
double measuredHertz(const std::vector<std::int16_t>& samples) {
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] > 0) rising.push_back(i);
    }
    if (rising.size() < 2) return 0.0;
    return static_cast<double>(rising.size() - 1) * format.sampleRate /
           static_cast<double>(rising.back() - rising.front());
}

TEST(SquareWave, ToneSoundsAtTheTimerDivisorsFrequency) {
    for (const int hertz : {131, 147, 185, 277, 294, 440, 1000, 1760, 7902}) {
        const std::vector<std::int16_t> tone =
            render(std::int64_t{10} * format.sampleRate, {{0, hertz}});
        EXPECT_NEAR(measuredHertz(tone), timerHertz(hertz), 0.01 * timerHertz(hertz) / 100)
            << hertz;
        EXPECT_TRUE(std::all_of(tone.begin(), tone.end(), [](std::int16_t s) {
            return s == format.amplitude || s == -format.amplitude;
        })) << hertz;
    }
    EXPECT_NEAR(timerHertz(1000), 1193180.0 / 1193.0, 1e-9);
}

TEST(SquareWave, ToneLastsFromItsChangeToTheNextAndSilenceIsZero) {
    const std::vector<std::int16_t> out =
        render(20000, {{1000, 440}, {5800, 0}, {9000, 0}, {12000, 220}, {12000, 0}});
    const auto silent = [&](std::size_t from, std::size_t to) {
        return std::all_of(out.begin() + static_cast<std::ptrdiff_t>(from),
                           out.begin() + static_cast<std::ptrdiff_t>(to),
                           [](std::int16_t s) { return s == 0; });
    };
    EXPECT_TRUE(silent(0, 1000));
    EXPECT_TRUE(std::none_of(out.begin() + 1000, out.begin() + 5800,
                             [](std::int16_t s) { return s == 0; }));
    // The gap, a rest, and a change undone within the same sample: all silent.
    EXPECT_TRUE(silent(5800, 20000));
}

TEST(SquareWave, BlocksOfAnySizeJoinIntoOneWave) {
    const std::vector<PitchChange> changes = {
        {0, 147}, {3001, 185}, {4000, 0}, {4500, 294}, {9999, 277}};
    const std::vector<std::int16_t> whole = render(12000, changes);
    std::vector<std::int16_t> pieces;
    WaveState state;
    std::int64_t at = 0;
    for (std::int64_t size = 1; at < 12000; size = size * 3 + 1) {
        const std::int64_t n = std::min<std::int64_t>(size, 12000 - at);
        std::vector<std::int16_t> block(static_cast<std::size_t>(n));
        state = renderSquare(block, at, changes, state, format);
        pieces.insert(pieces.end(), block.begin(), block.end());
        at += n;
    }
    EXPECT_EQ(pieces, whole);
}

TEST(SquareWave, ChangeOfPitchKeepsThePhase) {
    // 80 samples of 440 Hz end in the second, negative half of a cycle; a new pitch carries on
    // from there instead of starting a fresh cycle.
    const std::vector<std::int16_t> out = render(200, {{0, 440}, {80, 220}});
    EXPECT_LT(out[79], 0);
    EXPECT_LT(out[80], 0);
    std::vector<std::int16_t> late(10);
    // A change that lies before the block takes effect at its first sample.
    const WaveState state =
        renderSquare(late, 500, std::vector<PitchChange>{{100, 440}}, {}, format);
    EXPECT_EQ(state.hertz, 440);
    EXPECT_EQ(late.front(), format.amplitude);
}

TEST(SquareWave, SamplesOnTheMonotonicTimeline) {
    using std::chrono::nanoseconds;
    EXPECT_EQ(samplesIn(std::chrono::seconds(1), 48000), 48000);
    EXPECT_EQ(samplesIn(std::chrono::microseconds(1500), 48000), 72);
    EXPECT_EQ(samplesIn(nanoseconds(20833), 48000), 0);  // just short of one sample
    EXPECT_EQ(samplesIn(std::chrono::hours(24 * 365) + nanoseconds(20834), 48000),
              48000LL * 3600 * 24 * 365 + 1);
}

}  // namespace
}  // namespace tune
