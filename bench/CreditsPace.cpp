// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The credits roll's frame interval on the real binary in a pseudo-terminal, and the CPU the
// game uses meanwhile. A frame is seen when row 11 shows a whole name at a new column: the name
// is the last thing a frame prints, and the eraser before it leaves a name cut short, which is
// no name. Intervals are classified by the columns on either side, never by their length.
//   credits_pace [--quick] [--list] [frames]   (default 400 steady intervals; --quick: 100)
// --list prints every interval with the columns on either side.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ProcStats.h"
#include "bench/Summary.h"
#include "shell/CreditsTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tune/TickTime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int nameRow = 11;
constexpr int firstNameColumn = 4;  // a pass's first frame
constexpr int meetingColumn = 29;   // phase one's last frame
constexpr int lastNameColumn = 56;  // a pass's last frame

constexpr std::uint64_t frameTicks = 19;        // "p60" at tempo 120
constexpr std::uint64_t wholeNoteTicks = 1200;  // "p1" at tempo 120

double ticksToMs(double ticks) {
    return 1e3 * ticks / tune::ticksPerSecond;
}

struct Frame {
    Clock::time_point at;
    int column;
};

// The column a whole name starts at on row 11, if a whole name is shown there.
std::optional<int> nameColumn(const e2e::VtermScreen& screen) {
    const std::string row = screen.rowText(nameRow);
    const auto first = row.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string_view shown = std::string_view(row).substr(first);
    for (const shell::texts::CreditRow& credit : shell::texts::creditRows) {
        if (shown == credit.name) return static_cast<int>(first) + 1;  // leading spaces are ASCII
    }
    return std::nullopt;
}

enum class Kind { steady, doubleRest, wholeNote, unexpected };

// What the roll does between a frame at `from` and the next at `to`.
Kind classify(int from, int to) {
    if (from == meetingColumn && to == meetingColumn + 1) return Kind::doubleRest;
    if (from == meetingColumn + 1 && to == meetingColumn + 2) return Kind::wholeNote;
    if (to == from + 1 || (from == lastNameColumn && to == firstNameColumn)) return Kind::steady;
    return Kind::unexpected;
}

std::uint64_t expectedTicks(Kind kind) {
    switch (kind) {
        case Kind::steady:
            return frameTicks;
        case Kind::doubleRest:
            return 2 * frameTicks;
        case Kind::wholeNote:
            return wholeNoteTicks;
        case Kind::unexpected:
            return 0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int wanted = 400;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else {
            wanted = arg == "--quick" ? 100 : std::max(10, std::atoi(argv[i]));
        }
    }
    e2e::PtySession game(KORVALANTIS_BINARY);
    if (!game.waitForText(10, 1, shell::texts::introQuestion)) {
        std::fprintf(stderr, "the intro question did not appear\n");
        return 1;
    }
    std::vector<Frame> frames;
    game.observeOutput([&](std::string_view /*bytes*/, Clock::time_point at) {
        const auto column = nameColumn(game.screen());
        if (column && (frames.empty() || frames.back().column != *column)) {
            frames.push_back({at, *column});
        }
    });
    game.send("y");

    // Steady intervals so far, counting the window's first frame as the start.
    const auto steadyCount = [&frames] {
        int n = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (classify(frames[i - 1].column, frames[i].column) == Kind::steady) ++n;
        }
        return n;
    };
    std::optional<bench::CpuSample> cpuStart;
    const bool done = game.waitUntil(
        [&](const e2e::VtermScreen&) {
            if (!cpuStart && !frames.empty()) cpuStart = bench::sampleCpu(game.pid());
            return steadyCount() >= wanted;
        },
        std::chrono::minutes(5));
    const bench::CpuSample cpuEnd = bench::sampleCpu(game.pid());
    game.observeOutput(nullptr);
    if (!done || !cpuStart) {
        std::fprintf(stderr, "the roll did not show %d frames (saw %zu)\n", wanted, frames.size());
        return 1;
    }
    game.send("k");
    game.waitForText(10, 20, shell::texts::menuQuit);
    game.send("5");
    game.waitForExit();

    std::vector<double> steady;
    std::vector<double> jitter;
    std::vector<double> doubles;
    std::vector<double> wholes;
    int unexpected = 0;
    std::uint64_t ticks = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const Kind kind = classify(frames[i - 1].column, frames[i].column);
        const double ms =
            std::chrono::duration<double, std::milli>(frames[i].at - frames[i - 1].at).count();
        ticks += expectedTicks(kind);
        if (list) {
            std::printf("%3d -> %3d  %9.3f ms\n", frames[i - 1].column, frames[i].column, ms);
        }
        switch (kind) {
            case Kind::steady:
                steady.push_back(ms);
                jitter.push_back(std::abs(ms - ticksToMs(frameTicks)));
                break;
            case Kind::doubleRest:
                doubles.push_back(ms);
                break;
            case Kind::wholeNote:
                wholes.push_back(ms);
                break;
            case Kind::unexpected:
                ++unexpected;
                break;
        }
    }
    const double spanMs =
        std::chrono::duration<double, std::milli>(frames.back().at - frames.front().at).count();
    const bench::Summary s = bench::summarise(steady);
    const bench::Summary j = bench::summarise(jitter);
    std::printf("Credits roll on the real binary, tempo 120: %zu frames seen over %.2f s\n",
                frames.size(), spanMs / 1e3);
    std::printf(
        "  (the run's first pass has no names and draws nothing after its first frame, so\n"
        "   frames are counted from the first named pass)\n");
    std::printf("  steady intervals   %zu (expected 19 ticks = %.3f ms)\n", s.count,
                ticksToMs(frameTicks));
    std::printf("    mean %.3f ms  p50 %.3f  p99 %.3f  min %.3f  max %.3f\n", s.mean, s.p50, s.p99,
                s.min, s.max);
    std::printf("    jitter |interval - 32.61 ms|: p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", j.p50,
                j.p99, j.max);
    std::printf(
        "  left out: %zu frames at column 29 (held two rests, mean %.2f ms, expected %.2f),\n"
        "            %zu whole-note pauses (mean %.2f ms, expected %.2f), %d unexpected steps\n",
        doubles.size(), bench::summarise(doubles).mean, ticksToMs(2 * frameTicks), wholes.size(),
        bench::summarise(wholes).mean, ticksToMs(wholeNoteTicks), unexpected);
    const double driftMs = spanMs - ticksToMs(static_cast<double>(ticks));
    std::printf("  cumulative drift over the window: %+.3f ms = %+.3f ticks (against %llu ticks)\n",
                driftMs, driftMs / ticksToMs(1), static_cast<unsigned long long>(ticks));
    double steadyDrift = 0;
    for (const double ms : steady) steadyDrift += ms - ticksToMs(frameTicks);
    std::printf("  summed error of the steady intervals alone: %+.3f ms = %+.3f ticks\n",
                steadyDrift, steadyDrift / ticksToMs(1));
    bench::printCpuUse("CPU of the game during the roll", bench::cpuBetween(*cpuStart, cpuEnd));
    return 0;
}
