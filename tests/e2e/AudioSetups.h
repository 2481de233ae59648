// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

// Sound setups for the game's sound library, so that runs with sounds on behave the same on
// every machine: its whole configuration comes from a file named by ALSA_CONFIG_PATH.
namespace e2e::audio {

// A device that takes every sample and plays none.
inline constexpr std::string_view nullDevice = "pcm.!default { type null }\n";
// A device of a kind that does not exist: the library fails to open it and would say so.
inline constexpr std::string_view missingDevice = "pcm.!default { type korvalantis_missing }\n";

}  // namespace e2e::audio
