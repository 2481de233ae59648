#pragma once

#include <string_view>

#include "tune/PlayerClock.h"
#include "tune/Voice.h"

namespace tune {

// Plays one-letter music notation through one square-wave voice, and is the game's clock.
// Settings (tempo, length, octave, articulation) persist for the player's whole life.
class TunePlayer {
public:
    TunePlayer(PlayerClock& clock, Voice& voice);

    // Reads the text into the SoundQueue, starts playback if idle, and returns as soon as at
    // most one queued sound entry has not begun and the one playing is in its last tick.
    void playNotation(std::string_view text);

    // (Further members are the tune module's own.)
};

}  // namespace tune
