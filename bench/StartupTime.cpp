// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Start-up of the real binary in a pseudo-terminal: from the spawn to its first output, and to
// the intro question shown; the memory it holds at that point.
//   startup_time [--quick] [runs]     (default 20 runs; --quick: 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ratio>
#include <string_view>
#include <vector>

#include "bench/ProcStats.h"
#include "bench/Summary.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    // A double count of milliseconds keeps the fraction: 4250 us gives 4.25, not 4.
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void print(const char* what, const bench::Summary& s, const char* unit) {
    std::printf("  %-28s p50 %8.2f  min %8.2f  max %8.2f  mean %8.2f %s\n", what, s.p50, s.min,
                s.max, s.mean, unit);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    for (int i = 1; i < argc; ++i) {
        // Each argument overwrites the last, so "--quick 8" makes 8 runs and "8 --quick" makes 5.
        // atoi gives 0 for a word, which max raises to 1, so there is a sample to summarise.
        runs = std::string_view(argv[i]) == "--quick" ? 5 : std::max(1, std::atoi(argv[i]));
    }
    const std::string_view question = shell::texts::introQuestion;
    std::vector<double> firstOutput;
    std::vector<double> firstScreen;
    std::vector<double> peak;
    for (int run = 0; run < runs; ++run) {
        // Read before the session is constructed, so the cost of the spawn itself counts.
        const auto spawn = Clock::now();
        e2e::PtySession game(KORVALANTIS_BINARY);
        std::optional<Clock::time_point> firstByte;
        std::optional<Clock::time_point> shown;
        // Both moments come from the time handed over with the output, not from a clock read after
        // the screen check. If the first chunk already completes the question, the two are equal.
        game.observeOutput([&](std::string_view /*bytes*/, Clock::time_point at) {
            if (!firstByte) firstByte = at;
            if (!shown &&
                game.screen().cellsText(10, 1, static_cast<int>(question.size())) == question) {
                shown = at;
            }
        });
        // Once shown is set, firstByte is too, since the same callback sets it first; both can be
        // dereferenced below.
        if (!game.waitUntil([&](const e2e::VtermScreen&) { return shown.has_value(); })) {
            std::fprintf(stderr, "run %d: the intro question did not appear\n", run + 1);
            return 1;
        }
        // The callback holds references to firstByte and shown, which are destroyed before game
        // because they are declared after it.
        game.observeOutput(nullptr);
        firstOutput.push_back(msBetween(spawn, *firstByte));
        firstScreen.push_back(msBetween(spawn, *shown));
        // Taken before any key is sent: VmHWM only grows, so the menu's memory would otherwise be
        // counted in.
        peak.push_back(static_cast<double>(bench::statusValue(game.pid(), "VmHWM")));
        // Leave through the menu and wait for the exit, so that this game does not compete with
        // the next run's start-up.
        game.send("n");
        game.waitForText(10, 20, shell::texts::menuQuit);
        game.send("5");
        game.waitForExit();
    }
    std::printf("Start-up of the real binary in a pseudo-terminal (aim: under 5 ms), %d runs\n",
                runs);
    print("spawn -> first output", bench::summarise(firstOutput), "ms");
    print("spawn -> intro question", bench::summarise(firstScreen), "ms");
    print("peak RSS at the question", bench::summarise(peak), "kB");
    return 0;
}
