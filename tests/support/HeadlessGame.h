// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Pacer.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "shell/RunState.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"
#include "tune/Voice.h"

namespace testkit {

// The game's services on a headless console: keys pushed by hand, a silent voice, a virtual
// clock that the player's waits advance, no pause between wipe columns.
template <class DisplayType, class KeyboardType = console::QueuedKeyboard>
struct HeadlessGame {
    DisplayType display;
    KeyboardType keys;
    console::TextConsole console{display, keys};
    tune::VirtualClock clock;
    tune::SilentVoice voice;
    tune::TunePlayer player{clock, voice};
    console::NoPacer pacer;
    shell::Services services{console, player, pacer};
};

}  // namespace testkit
