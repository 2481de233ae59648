// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The real binary from the title menu into its first scene with sounds on: the welcome banner's
// hold on the wall clock (greeting drawn -> green sweep starts), the CPU the game uses during the
// hold and during the TitleTune, the OfficeScene's openScene as the terminal receives it, and the
// peak memory once all of that has run. Each milestone is timed at the read that first shows it.
//   game_opening [--device null|default]
// null (the default): ALSA's "default" PCM is a file plugin over null, so the voice streams
// whatever the machine has; default: the machine's own ALSA configuration.
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "bench/NullAlsa.h"
#include "bench/ProcStats.h"
#include "console/Colours.h"
#include "frame/HeaderBar.h"
#include "shell/ChapterTexts.h"
#include "shell/Texts.h"
#include "tests/e2e/PtySession.h"
#include "tune/TickTime.h"

namespace {

using Clock = std::chrono::steady_clock;

using console::colour::blue;
using console::colour::green;
constexpr std::string_view fullBlock = "█";

constexpr double bannerHoldTicks = 2400;  // "p1", "p1", "p55" on an idle player, tempo 120
constexpr double tuneReturnTicks = 4027;  // the second TitleTune call returns

enum class Milestone { greeting, greenSweep, card, tuneEnd, wipeStart, headerBar };
constexpr std::size_t milestones = 6;

// Whether the screen shows `m`; each is tested only once the one before it has been seen.
bool shows(const e2e::VtermScreen& s, Milestone m) {
    switch (m) {
        case Milestone::greeting:
            return s.cellsText(10, 20, static_cast<int>(shell::texts::welcomeGreeting.size())) ==
                   shell::texts::welcomeGreeting;
        case Milestone::greenSweep:
            return s.cell(1, 1).foreground == green && s.cell(1, 1).text == fullBlock;
        case Milestone::card:  // the card's clear reaches the corner the sweeps leave alone
            return s.cell(25, 80).background == green;
        case Milestone::tuneEnd:
            return s.cell(25, 80).background != green;
        case Milestone::wipeStart:
            return s.cell(1, 1).foreground == blue && s.cell(1, 1).text == fullBlock;
        case Milestone::headerBar:
            return s.cellsText(1, frame::headerTitle.column,
                               static_cast<int>(frame::headerTitle.text.size())) ==
                   frame::headerTitle.text;
    }
    return false;
}

struct Seen {
    Clock::time_point at;
    bench::CpuSample cpu;
};

double ticksToSeconds(double ticks) {
    return ticks / tune::ticksPerSecond;
}

bool atMenu(const e2e::VtermScreen& s) {
    return s.cellsText(3, 10, static_cast<int>(shell::texts::menuTitle.size())) ==
               shell::texts::menuTitle &&
           s.cellsText(10, 20, static_cast<int>(shell::texts::menuQuit.size())) ==
               shell::texts::menuQuit;
}

}  // namespace

int main(int argc, char** argv) {
    const bool nullDevice = !(argc > 2 && std::string_view(argv[1]) == "--device" &&
                              std::string_view(argv[2]) == "default");
    std::optional<bench::NullAlsaConfig> alsa;
    e2e::SpawnOptions options;
    if (nullDevice) {
        alsa.emplace();
        options.environment.push_back(alsa->environmentEntry());
    }
    e2e::PtySession game(KORVALANTIS_BINARY, options);
    if (!game.waitForText(10, 1, shell::texts::introQuestion)) {
        std::fprintf(stderr, "the intro question did not appear\n");
        return 1;
    }
    game.send("n");
    if (!game.waitUntil(atMenu)) {
        std::fprintf(stderr, "the title menu did not appear\n");
        return 1;
    }
    game.send("4");
    const std::string soundsOn = std::string(shell::texts::menuSounds) + "PÄÄLLÄ";
    if (!game.waitForText(9, 20, soundsOn)) {
        std::fprintf(stderr, "sounds did not turn on\n");
        return 1;
    }

    std::array<std::optional<Seen>, milestones> seen;
    std::size_t next = 0;
    game.observeOutput([&](std::string_view /*bytes*/, Clock::time_point at) {
        while (next < milestones && shows(game.screen(), static_cast<Milestone>(next))) {
            seen[next++] = Seen{at, bench::sampleCpu(game.pid())};
        }
    });
    game.send("1");
    const bool reached = game.waitUntil([&](const e2e::VtermScreen&) { return next == milestones; },
                                        std::chrono::seconds(60));
    game.observeOutput(nullptr);
    if (!reached) {
        std::fprintf(stderr, "the opening stopped after milestone %zu\n%s\n", next,
                     game.screen().dump().c_str());
        return 1;
    }
    const long threads = bench::statusValue(game.pid(), "Threads");
    game.send("\x1b");
    if (!game.waitUntil(atMenu)) {
        std::fprintf(stderr, "Esc did not lead back to the title menu\n");
        return 1;
    }
    const long peak = bench::statusValue(game.pid(), "VmHWM");
    const long resident = bench::statusValue(game.pid(), "VmRSS");
    game.send("5");
    const auto ending = game.waitForExit();

    const auto at = [&seen](Milestone m) { return *seen[static_cast<std::size_t>(m)]; };
    const auto seconds = [&](Milestone from, Milestone to) {
        return std::chrono::duration<double>(at(to).at - at(from).at).count();
    };
    std::printf("Opening a game with sounds on, ALSA device: %s\n",
                nullDevice ? "\"default\" as a file plugin over null (ALSA_CONFIG_PATH)"
                           : "the machine's own \"default\" (ALSA_CONFIG_PATH unset)");
    const double hold = seconds(Milestone::greeting, Milestone::greenSweep);
    std::printf(
        "  banner hold (greeting -> green sweep)  %.4f s, expected 2400 ticks = %.4f s: "
        "%+.2f ms (%+.2f ticks)\n",
        hold, ticksToSeconds(bannerHoldTicks), 1e3 * (hold - ticksToSeconds(bannerHoldTicks)),
        (hold - ticksToSeconds(bannerHoldTicks)) * tune::ticksPerSecond);
    const double tune = seconds(Milestone::card, Milestone::tuneEnd);
    std::printf(
        "  TitleTune (card -> its clear)          %.4f s, expected about 4027 ticks = "
        "%.3f s\n",
        tune, ticksToSeconds(tuneReturnTicks));
    std::printf(
        "  OfficeScene openScene as received      %.1f ms (first blue cell -> header bar; "
        "160 pauses = 288 ms)\n",
        1e3 * seconds(Milestone::wipeStart, Milestone::headerBar));
    bench::printCpuUse(
        "CPU during the banner hold",
        bench::cpuBetween(at(Milestone::greeting).cpu, at(Milestone::greenSweep).cpu));
    bench::printCpuUse("CPU during the TitleTune",
                       bench::cpuBetween(at(Milestone::card).cpu, at(Milestone::tuneEnd).cpu));
    std::printf(
        "  threads in the scene %ld; at the menu after the game: peak RSS %ld kB, RSS %ld kB\n",
        threads, peak, resident);
    std::printf("  game ended: %s\n", ending ? ending->describe().c_str() : "did not end");
    return 0;
}
