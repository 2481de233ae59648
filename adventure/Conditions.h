// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "adventure/WorldState.h"

namespace adventure {

// What an option line, a key or a response case depends on.
using Condition = bool (*)(const WorldState&);

namespace when {

template <int WorldState::*flag>
bool set(const WorldState& world) {
    return isSet(world.*flag);
}
template <int WorldState::*flag>
bool clear(const WorldState& world) {
    return !isSet(world.*flag);
}

inline bool always(const WorldState& /*world*/) {
    return true;
}
inline bool never(const WorldState& /*world*/) {
    return false;
}

inline constexpr Condition phoneBoothOpen = set<&WorldState::phoneBoothOpen>;
inline constexpr Condition phoneBoothClosed = clear<&WorldState::phoneBoothOpen>;
inline constexpr Condition codePrinted = set<&WorldState::codePrinted>;
inline constexpr Condition codeNotPrinted = clear<&WorldState::codePrinted>;
inline constexpr Condition officeSearched = set<&WorldState::officeSearched>;
inline constexpr Condition paperworkDone = set<&WorldState::paperworkDone>;
inline constexpr Condition sleptAtHome = set<&WorldState::sleptAtHome>;
inline constexpr Condition comicRead = set<&WorldState::comicRead>;
inline constexpr Condition playedGamesAtHome = set<&WorldState::playedGamesAtHome>;
inline constexpr Condition computerFree = set<&WorldState::computerFree>;
inline constexpr Condition comicNewsKnown = set<&WorldState::comicNewsKnown>;
inline constexpr Condition comicNewsUnknown = clear<&WorldState::comicNewsKnown>;
inline constexpr Condition friendShouted = set<&WorldState::friendShouted>;
inline constexpr Condition friendLifted = set<&WorldState::friendLifted>;
inline constexpr Condition fileSabotaged = set<&WorldState::fileSabotaged>;
inline constexpr Condition fileIntact = clear<&WorldState::fileSabotaged>;
inline constexpr Condition disksTaken = set<&WorldState::disksTaken>;

// The window is the one way out of the computer once the sabotaged code has been delivered.
inline bool windowOpen(const WorldState& world) {
    return isSet(world.codeDelivered) && isSet(world.fileSabotaged);
}

}  // namespace when

}  // namespace adventure
