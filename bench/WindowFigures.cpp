// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The real game in its window on an X server of its own (Xvfb): start-up to the first drawn
// frame, idle CPU at the title menu, CPU during the credits roll, a key to the changed pixels on
// the screen, and peak memory.
//   window_figures [--quick]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/NullAlsa.h"
#include "bench/ProcStats.h"
#include "bench/Summary.h"
#include "tests/e2e/WindowSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// At the scale the window opens at: the intro question on row 10, the menu's sound option on
// row 9 (its setting changes with "4"). A row is 32 pixels high, 1280 wide.
constexpr int rowHeight = 32;
constexpr int rowWidth = 1280;
constexpr int introRow = 10;
constexpr int soundOptionRow = 9;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<e2e::Pixels> row(e2e::WindowSession& game, int number) {
    return game.capture(0, (number - 1) * rowHeight, rowWidth, rowHeight);
}

bool anyLit(const e2e::Pixels& pixels) {
    for (const std::uint32_t p : pixels.rgb) {
        if (p != 0) return true;
    }
    return false;
}

// Polls a row of the window until `done` holds for it; the moment it did, or nothing.
template <class Done>
std::optional<Clock::time_point> waitForRow(e2e::WindowSession& game, int number, Done done,
                                            std::chrono::milliseconds timeout = 20s) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (const auto pixels = row(game, number); pixels && done(*pixels)) return Clock::now();
    }
    return std::nullopt;
}

void print(const char* what, const bench::Summary& s, const char* unit) {
    std::printf("  %-34s p50 %7.2f  min %7.2f  max %7.2f  mean %7.2f %s\n", what, s.p50, s.min,
                s.max, s.mean, unit);
}

struct Run {
    e2e::WindowSession game;
    Clock::time_point spawned;
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
    if (!e2e::XServer::available()) {
        std::printf("Xvfb is not installed: no window figures\n");
        return 0;
    }
    const e2e::XServer server;
    const bench::NullAlsaConfig sound;
    const std::vector<std::string> environment = {sound.environmentEntry()};

    // Start-up: from the spawn to the intro question drawn in the window.
    std::vector<double> startup;
    for (int run = 0; run < (quick ? 3 : 10); ++run) {
        const auto spawned = Clock::now();
        e2e::WindowSession game(server, KORVALANTIS_BINARY, environment);
        if (!game.waitForWindow(20s)) {
            std::fprintf(stderr, "no window\n%s", game.log().c_str());
            return 1;
        }
        const auto drawn = waitForRow(game, introRow, anyLit);
        if (!drawn) {
            std::fprintf(stderr, "the intro question was not drawn\n");
            return 1;
        }
        startup.push_back(msBetween(spawned, *drawn));
    }
    std::printf("Start-up to the first drawn frame (aim: under 30 ms), %zu runs\n", startup.size());
    print("spawn to the intro question shown", bench::summarise(startup), "ms");

    e2e::WindowSession game(server, KORVALANTIS_BINARY, environment);
    if (!game.waitForWindow(20s) || !waitForRow(game, introRow, anyLit)) {
        std::fprintf(stderr, "the intro question was not drawn\n");
        return 1;
    }
    game.type("n");
    std::this_thread::sleep_for(1s);  // the menu drawn, the voice's device opened

    const auto idleSpan = quick ? 3s : 10s;
    const bench::CpuSample idleFrom = bench::sampleCpu(game.pid());
    std::this_thread::sleep_for(idleSpan);
    std::printf("\nIdle at the title menu (aim: under 0.1%% of a core)\n");
    bench::printCpuUse("window open", bench::cpuBetween(idleFrom, bench::sampleCpu(game.pid())));

    // A key to the pixels: "4" turns the sound setting over, which redraws its menu row.
    std::vector<double> keyToPixels;
    for (int press = 0; press < (quick ? 10 : 40); ++press) {
        const auto before = row(game, soundOptionRow);
        if (!before) return 1;
        const auto typed = Clock::now();
        game.type("4");
        const auto changed = waitForRow(game, soundOptionRow,
                                        [&](const e2e::Pixels& now) { return now != *before; });
        if (!changed) {
            std::fprintf(stderr, "the sound option did not change\n");
            return 1;
        }
        keyToPixels.push_back(msBetween(typed, *changed));
        std::this_thread::sleep_for(50ms);
    }
    std::printf("\nA key to the changed pixels, \"4\" at the title menu (aim: under 16 ms)\n");
    print("key sent to its row changed", bench::summarise(keyToPixels), "ms");
    if (keyToPixels.size() % 2 != 0) game.type("4");  // sounds off again

    game.type("3");  // the credits roll
    std::this_thread::sleep_for(1s);
    const auto rollSpan = quick ? 3s : 10s;
    const bench::CpuSample rollFrom = bench::sampleCpu(game.pid());
    std::this_thread::sleep_for(rollSpan);
    std::printf("\nThe credits roll in the window (aim: under 1%% of a core)\n");
    bench::printCpuUse("rolling", bench::cpuBetween(rollFrom, bench::sampleCpu(game.pid())));

    std::printf("\nPeak memory (aim: under 40 MB)\n");
    std::printf("  VmHWM %ld kB, %ld threads\n", bench::statusValue(game.pid(), "VmHWM"),
                bench::statusValue(game.pid(), "Threads"));
    game.close();
    return game.waitForExit(5s) ? 0 : 1;
}
