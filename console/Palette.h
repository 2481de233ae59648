// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

struct Rgb {
    std::uint8_t red, green, blue;
    constexpr bool operator==(const Rgb&) const = default;
};

// The 16 text colours as a CGA adapter shows them; 6 is brown, not dark yellow.
inline constexpr std::array<Rgb, 16> cgaPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The ANSI colour index (0-7, bright 8-15) nearest each colour number: the bit order of red
// and blue is swapped between the two.
inline constexpr std::array<std::uint8_t, 16> ansiIndex = {0, 4,  2,  6,  1, 5,  3,  7,
                                                           8, 12, 10, 14, 9, 13, 11, 15};

// How colours are sent: exact 24-bit values where the terminal says it takes them.
enum class ColourMode { trueColour, sixteen };

// COLORTERM is how terminals announce 24-bit colour.
inline ColourMode colourModeFor(std::optional<std::string_view> colorterm) {
    if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit")) {
        return ColourMode::trueColour;
    }
    return ColourMode::sixteen;
}

}  // namespace console
