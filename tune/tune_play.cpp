// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Plays notation through the real clock and the sound card, the way the game does:
//   tune_play [--latency MS] [--title] [TEXT...]
// --title plays the TitleTune's two strings; each TEXT is one playNotation call, in order.
// --latency sets the voice's latency (default 20 ms), for runs on a heavily loaded machine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "tune/AlsaVoice.h"
#include "tune/RealClock.h"
#include "tune/TitleTune.h"
#include "tune/TunePlayer.h"

int main(int argc, char** argv) {
    int first = 1;
    std::chrono::milliseconds latency = tune::AlsaVoice::defaultLatency;
    if (argc > 2 && std::string_view(argv[1]) == "--latency") {
        latency = std::chrono::milliseconds(std::atoi(argv[2]));
        first = 3;
    }
    tune::RealClock clock;
    tune::AlsaVoice voice(clock.timeline(), latency);
    tune::TunePlayer player(clock, voice);
    player.prepareVoice();
    try {
        for (int i = first; i < argc; ++i) {
            const std::string_view arg = argv[i];
            if (arg == "--title") {
                player.playNotation(tune::titleTuneFirst);
                player.playNotation(tune::titleTuneSecond);
            } else {
                player.playNotation(arg);
            }
        }
    } catch (const tune::NotationError& e) {
        std::fprintf(stderr, "tune_play: %s\n", e.what());
        return 2;
    }
    player.waitUntilIdle();
    // Let the voice write out what is still ahead of the device before it drops the stream.
    std::this_thread::sleep_for(latency + std::chrono::milliseconds(30));
    return EXIT_SUCCESS;
}
