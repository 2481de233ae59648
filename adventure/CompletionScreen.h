// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>
#include "adventure/SceneTables.h"
#include "console/Colours.h"

// The CompletionScreen: two lines on the header bar's blue, then the farewell.
namespace adventure::completion {

// ---- Texts ----

inline constexpr std::string_view firstLine =
    "ONNEKSI OLKOON! Pelastit maailman ja sabotoit ZEZUV 5:n samalla kertaa! =)";
inline constexpr std::string_view secondLine =
    "Teleporttaat kotiin ja nukut seuraavat kolme päivää. Kiitos pelaamisesta!";

// ---- Screen ----

using console::colour::blinkingYellow;
using console::colour::yellow;

// The background stays the header bar's blue, so only the printed cells turn blue.
inline constexpr DrawRow rows[] = {
    {when::always, nextRow, blinkingYellow, firstLine},
    {when::always, nextRow, blinkingYellow, emptyLine},
    {when::always, nextRow, yellow, secondLine},
};
inline constexpr ResponseCase cases[] = {
    {when::always, {}, {}, Scene::farewell, rows},
};
inline constexpr Response screen{Opening::onHeaderBackground, cases};

}  // namespace adventure::completion
