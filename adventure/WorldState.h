// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace adventure {

// A flag's values: clear, set, and the comic news passed on.
inline constexpr int flagClear = 0;
inline constexpr int flagSet = 33;
inline constexpr int comicNewsPassedOn = 333;

// The adventure's whole memory: fifteen flags, each 0 (clear) or 33 (set); comicNewsState also
// 333, which is written but never tested. Every test compares with 33, so any other value
// counts as clear.
struct WorldState {
    int phoneBoothOpen = flagClear;
    int codePrinted = flagClear;
    int sleptAtHome = flagClear;
    int playedGamesAtHome = flagClear;
    int comicNewsState = flagClear;
    int comicRead = flagClear;
    int officeSearched = flagClear;
    int paperworkDone = flagClear;
    int computerFree = flagClear;
    int friendShouted = flagClear;
    int friendLifted = flagClear;
    int fileSabotaged = flagClear;
    int codeDelivered = flagClear;
    int comicNewsKnown = flagClear;
    int disksTaken = flagClear;

    bool operator==(const WorldState&) const = default;
};

inline bool isSet(int flag) {
    return flag == flagSet;
}

inline void resetWorldState(WorldState& world) {
    world = WorldState{};
}

}  // namespace adventure
