// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string>

#include "adventure/WorldState.h"
#include "console/Pacer.h"
#include "console/TextConsole.h"
#include "language/Translation.h"
#include "tune/TunePlayer.h"

namespace shell {

enum class SoundSetting { on = 1, off = 2 };

// Where the credits roll stands; survives from one roll to the next.
struct CreditsState {
    int creditIndex = 0;  // 0 until the run's first pass has ended, then 1 to 8
    std::string roleText;
    std::string nameText;
};

// Everything that lives for the whole run, owned by the driver and passed down.
struct RunState {
    SoundSetting soundSetting = SoundSetting::off;
    std::string creditsSuffix;  // "" until the credits roll is first entered
    CreditsState credits;
    adventure::WorldState world;
};

// The devices every screen draws, waits and paces with.
struct Services {
    console::TextConsole& console;
    tune::TunePlayer& player;
    console::Pacer& pacer;
    language::Translation translation = {};  // the language the player reads
};

}  // namespace shell
