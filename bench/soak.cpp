// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Soak: thousands of title menu <-> credits roll alternations and a thousand complete games on
// the headless console and the virtual clock. Prints resident memory and pace at the start and
// at the end; flat figures mean nothing grows per screen or per game.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "shell/GameDriver.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ShortestGame.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"

namespace {

// A "VmRSS:"-style field of /proc/self/status, in KiB.
long statusKiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) return std::stol(line.substr(field.size()));
    }
    return -1;
}

long residentKiB() {
    return statusKiB("VmRSS:");
}
long peakKiB() {
    return statusKiB("VmHWM:");
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void type(console::QueuedKeyboard& keys, std::string_view ascii) {
    for (const char c : ascii) keys.push(console::Key::character(static_cast<unsigned char>(c)));
}

using Rig = testkit::HeadlessGame<console::NullDisplay>;

// One run of the game: "y" into the roll, then `rounds` times out of the roll and back in.
void alternate(Rig& rig, int rounds) {
    shell::RunState run;
    type(rig.keys, "yk");
    for (int i = 0; i < rounds; ++i) type(rig.keys, "3k");
    type(rig.keys, "5");
    shell::runGame(rig.services, run);
}

void completeGame(Rig& rig) {
    shell::RunState run;
    type(rig.keys, "n");
    type(rig.keys, testkit::shortestGameFromMenu);
    shell::runGame(rig.services, run);
}

}  // namespace

int main() {
    Rig rig;
    constexpr int block = 1000;

    std::printf("menu <-> credits roll, 10 blocks of %d alternations\n", block);
    for (int b = 0; b < 10; ++b) {
        const auto start = std::chrono::steady_clock::now();
        alternate(rig, block);
        if (b == 0 || b == 9) {
            std::printf("  block %2d: %.3f s, RSS %ld KiB, peak %ld KiB\n", b + 1,
                        secondsSince(start), residentKiB(), peakKiB());
        }
    }

    constexpr int games = 1000;
    std::printf("complete games, %d in blocks of 100\n", games);
    for (int b = 0; b < games / 100; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int g = 0; g < 100; ++g) completeGame(rig);
        if (b == 0 || b == games / 100 - 1) {
            std::printf("  block %2d: %.3f s, RSS %ld KiB, peak %ld KiB\n", b + 1,
                        secondsSince(start), residentKiB(), peakKiB());
        }
    }
    std::printf("keys left unread: %zu (0 expected)\n", rig.keys.waiting());
    return 0;
}
