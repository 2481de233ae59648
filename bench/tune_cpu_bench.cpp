// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// CPU time of the clock and the voice: while the TitleTune plays, while the player paces a
// credits-roll-like series of rests, and while it is idle.
//   tune_cpu_bench [--null-device] [--quick]
// --null-device points ALSA's "default" at a null sink, so that the voice really writes;
// --quick idles for 1 s instead of 3 and paces 100 rests instead of 250.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bench/NullAlsa.h"

#include "tune/AlsaVoice.h"
#include "tune/RealClock.h"
#include "tune/TitleTune.h"
#include "tune/TunePlayer.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `phase`, then prints its CPU time against the wall time it took.
template <typename Phase>
void measure(const char* name, Phase phase) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    phase();
    const double cpu = cpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("  %-28s wall %6.2f s  cpu %7.1f ms  (%.2f %% of one core)\n", name, wall,
                cpu * 1e3, 100.0 * cpu / wall);
}

const char* stateName(tune::AlsaVoice::DeviceState state) {
    switch (state) {
        case tune::AlsaVoice::DeviceState::unused:
            return "unused";
        case tune::AlsaVoice::DeviceState::opening:
            return "still opening";
        case tune::AlsaVoice::DeviceState::open:
            return "open";
        case tune::AlsaVoice::DeviceState::silent:
            return "silent (no usable device)";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::optional<bench::NullAlsaConfig> config;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quick") quick = true;
        if (arg == "--null-device" && !config) {
            config.emplace();
            setenv("ALSA_CONFIG_PATH", config->path().c_str(), 1);
        }
    }
    const auto idle = std::chrono::seconds(quick ? 1 : 3);
    const int rests = quick ? 100 : 250;
    const std::string idleName = "idle, " + std::to_string(idle.count()) + " s";
    const std::string restsName = std::to_string(rests) + " rests \"p60\" (tempo 200)";
    tune::RealClock clock;
    tune::AlsaVoice voice(clock.timeline());
    tune::TunePlayer player(clock, voice);
    player.prepareVoice();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the device open
    std::printf("tune_cpu_bench: ALSA %s, voice %s\n",
                config ? "\"default\" over null" : "the machine's \"default\"",
                stateName(voice.deviceState()));
    measure(idleName.c_str(), [idle] { std::this_thread::sleep_for(idle); });
    measure("TitleTune (7.26 s)", [&] {
        player.playNotation(tune::titleTuneFirst);
        player.playNotation(tune::titleTuneSecond);
        player.waitUntilIdle();
    });
    if (!quick) {
        measure("idle after the tune, 3 s",
                [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
    }
    measure(restsName.c_str(), [&] {
        for (int i = 0; i < rests; ++i) player.playNotation("p60");
        player.waitUntilIdle();
    });
    return EXIT_SUCCESS;
}
