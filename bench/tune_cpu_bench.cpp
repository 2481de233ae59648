// CPU time of the clock and the voice: while the TitleTune plays, while the player paces a
// credits-roll-like series of rests, and while it is idle.
//   tune_cpu_bench [--null-device]
// --null-device points ALSA's "default" at a null sink, so that the voice really writes.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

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
    std::filesystem::path config;
    if (argc > 1 && std::string_view(argv[1]) == "--null-device") {
        config = std::filesystem::temp_directory_path() /
                 ("tune_cpu_bench-" + std::to_string(getpid()) + ".conf");
        std::ofstream(config) << "pcm.!default { type file slave.pcm { type null } "
                                 "file \"/dev/null\" format \"raw\" }\n";
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    }
    {
        tune::RealClock clock;
        tune::AlsaVoice voice(clock.timeline());
        tune::TunePlayer player(clock, voice);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the device open
        std::printf("tune_cpu_bench: voice %s\n", stateName(voice.deviceState()));
        measure("idle, 3 s", [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
        measure("TitleTune (7.26 s)", [&] {
            player.playNotation(tune::titleTuneFirst);
            player.playNotation(tune::titleTuneSecond);
            player.waitUntilIdle();
        });
        measure("idle after the tune, 3 s",
                [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
        measure("250 rests \"p60\" (tempo 200)", [&] {
            for (int i = 0; i < 250; ++i) player.playNotation("p60");
            player.waitUntilIdle();
        });
    }
    if (!config.empty()) std::filesystem::remove(config);
    return EXIT_SUCCESS;
}
