// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// How exactly RealClock keeps time on this machine: N back-to-back "p60" calls at tempo 120 must
// return every 19 ticks. Prints the mean interval, the jitter of the returns against their tick
// deadlines and the drift over the run.
//   tune_clock_bench [--quick] [N]     (default N = 1000, 32.6 s; --quick: 100)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "posix/MonotonicTime.h"
#include "tune/RealClock.h"
#include "tune/TickTime.h"
#include "tune/TunePlayer.h"

namespace {

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    int calls = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quick") {
            calls = 100;
        } else {
            calls = std::max(3, std::atoi(argv[i]));
        }
    }
    tune::RealClock clock;
    tune::SilentVoice voice;
    tune::TunePlayer player(clock, voice);
    std::vector<std::chrono::nanoseconds> returns;
    returns.reserve(static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        player.playNotation("p60");
        returns.push_back(posix::monotonicNow());
    }
    player.waitUntilIdle();

    // From the second call on, each return waits for a tick; return i >= 1 belongs to tick
    // n1 + 19 (i - 1), where n1 is the tick the second call returned on.
    const tune::TickTimeline timeline = clock.timeline();
    const std::uint64_t n1 = timeline.tickAt(returns[1]);
    std::vector<double> lateness;  // ms after the tick's deadline
    std::vector<double> intervalError;
    for (std::size_t i = 1; i < returns.size(); ++i) {
        const auto deadline = timeline.timeOf(n1 + 19 * (i - 1));
        lateness.push_back(static_cast<double>((returns[i] - deadline).count()) / 1e6);
        if (i > 1) {
            const double interval =
                static_cast<double>((returns[i] - returns[i - 1]).count()) / 1e6;
            intervalError.push_back(std::abs(interval - 19000.0 / tune::ticksPerSecond));
        }
    }
    const double span = static_cast<double>((returns.back() - returns[1]).count()) / 1e9;
    const double spanTicks = span * tune::ticksPerSecond;
    const double expectedTicks = 19.0 * (calls - 2);
    std::printf("tune_clock_bench: %d calls of \"p60\" at tempo 120\n", calls);
    std::printf("  mean interval        %.4f ms (19 ticks = %.4f ms)\n", span * 1e3 / (calls - 2),
                19000.0 / tune::ticksPerSecond);
    std::printf("  return after tick    p50 %.3f ms  p99 %.3f ms  max %.3f ms\n",
                percentile(lateness, 0.5), percentile(lateness, 0.99),
                *std::max_element(lateness.begin(), lateness.end()));
    std::printf("  interval jitter      p50 %.3f ms  p99 %.3f ms\n", percentile(intervalError, 0.5),
                percentile(intervalError, 0.99));
    std::printf("  drift over %.2f s    %+.4f ticks\n", span, spanTicks - expectedTicks);
    return EXIT_SUCCESS;
}
