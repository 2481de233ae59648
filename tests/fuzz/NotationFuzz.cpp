// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Arbitrary text through the notation reader, then through the player on a virtual clock:
// the reader refuses or yields entries of at least one tick, never more than two per
// character, and playing what it accepts always terminates without overfilling the queue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tune/Notation.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tune::Reading reading;
    try {
        reading = tune::readNotation(text, tune::PlayerSettings{});
    } catch (const tune::NotationError& error) {
        check(error.position() <= size);
        return 0;
    }
    check(reading.entries.size() <= 2 * size);
    for (const tune::SoundEntry& entry : reading.entries) check(entry.ticks >= 1);

    // Playing it: bounded so that one input cannot take minutes of virtual time.
    if (size <= 64) {
        tune::VirtualClock clock;
        tune::SilentVoice voice;
        tune::TunePlayer player(clock, voice);
        player.playNotation(text);
        clock.advanceBy(20000);  // every entry of a 64-character text has run out by then
        check(!clock.running());
    }
    return 0;
}
