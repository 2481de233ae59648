// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <cstdint>

namespace tune {

// 1,193,180 ticks of the player's clock last exactly 2048 seconds (one tick is 2048 periods of
// the 1,193,180 Hz PC timer clock), so tick times are exact in integer nanoseconds.
inline constexpr std::uint64_t ticksPerCycle = 1193180;
inline constexpr std::uint64_t nanosecondsPerCycle = 2048ULL * 1000000000ULL;
inline constexpr double ticksPerSecond = 1193180.0 / 2048.0;

// When tick n falls, counted from tick 0: the first whole nanosecond not before it.
[[nodiscard]] constexpr std::chrono::nanoseconds tickOffset(std::uint64_t n) {
    const std::uint64_t ns =
        (n / ticksPerCycle) * nanosecondsPerCycle +
        ((n % ticksPerCycle) * nanosecondsPerCycle + ticksPerCycle - 1) / ticksPerCycle;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(ns));
}

// The last tick at or before `elapsed` (0 for anything not after tick 0).
[[nodiscard]] constexpr std::uint64_t ticksIn(std::chrono::nanoseconds elapsed) {
    if (elapsed.count() <= 0) return 0;
    const auto ns = static_cast<std::uint64_t>(elapsed.count());
    return (ns / nanosecondsPerCycle) * ticksPerCycle +
           (ns % nanosecondsPerCycle) * ticksPerCycle / nanosecondsPerCycle;
}

// Ticks laid on the monotonic clock from a fixed epoch: tick n falls at epoch + n periods.
// Deadlines are always computed from the epoch, never by adding periods up.
struct TickTimeline {
    std::chrono::nanoseconds epoch{0};  // on CLOCK_MONOTONIC

    [[nodiscard]] constexpr std::chrono::nanoseconds timeOf(std::uint64_t n) const {
        return epoch + tickOffset(n);
    }
    [[nodiscard]] constexpr std::uint64_t tickAt(std::chrono::nanoseconds t) const {
        return ticksIn(t - epoch);
    }
};

}  // namespace tune
