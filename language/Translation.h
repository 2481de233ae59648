// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "language/Catalogue.h"

namespace language {

// The game's texts in the language the player reads. The Finnish texts are the keys; a text
// the catalogue lacks stays Finnish. Without a catalogue it is the Finnish game itself.
class Translation {
  public:
    constexpr Translation() = default;
    explicit constexpr Translation(const Catalogue* catalogue) : catalogue_(catalogue) {}

    [[nodiscard]] std::string_view operator()(std::string_view finnish) const;

    // A passage is translated as a whole, its lines joined by line ends, so that the
    // translation may break its lines elsewhere; it comes back one line per screen row.
    [[nodiscard]] std::vector<std::string_view> lines(
        std::span<const std::string_view> finnish) const;

    [[nodiscard]] bool finnish() const { return catalogue_ == nullptr; }

  private:
    const Catalogue* catalogue_ = nullptr;
};

// The key under which a passage of several lines is found in a catalogue.
std::string passageKey(std::span<const std::string_view> lines);

// The rows of a translated passage.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace language
