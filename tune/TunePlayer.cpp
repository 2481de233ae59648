#include "tune/TunePlayer.h"

namespace tune {

// Placeholder until the notation reader and playback land.
TunePlayer::TunePlayer(PlayerClock& /*clock*/, Voice& /*voice*/) {}

void TunePlayer::playNotation(std::string_view /*text*/) {}

}  // namespace tune
