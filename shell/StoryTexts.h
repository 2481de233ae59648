// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <string_view>

// The plot screen's texts.
namespace shell::texts {

// Holds the wording of one screen as compile-time constants, shared by the code that prints it and
// the tests that check it.
inline constexpr std::string_view storyHeading = "Korvalantis: Rastavor Nyxheldon - JUONI";

// Printing starts at row 8, so a ninth entry would land on row 16, the prompt's own.
inline constexpr std::array<std::string_view, 7> storyLines{
    "Sekopää nimeltä Sam Smith on päättänyt, että koko",
    "itäinen pallonpuolisko on tuhottava. Suunnitelma",
    "on vielä työn alla, eikä yksikään poliisi tiedä",
    "siitä mitään. Ainoa, joka on saanut asiasta vihiä,",
    "on etsivä John Brown eli sinä. Tehtäväsi tässä",
    "pelissä on saattaa Sam Smith vaarattomaksi ennen",
    "kuin on liian myöhäistä. Onnea matkaan! :)",
};

inline constexpr std::string_view storyPrompt = "Press a button to continue";

}  // namespace shell::texts
