// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace language {

// A compiled gettext catalogue (the bytes msgfmt writes), read in place: its texts stay where
// they are, so a lookup returns a view into the catalogue itself.
class Catalogue {
  public:
    // Bytes that are not a whole catalogue give an empty one: every lookup misses.
    explicit Catalogue(std::span<const std::uint8_t> bytes);

    [[nodiscard]] std::optional<std::string_view> find(std::string_view original) const;
    [[nodiscard]] std::size_t size() const { return count_; }
    // The i-th original and its translation, in the catalogue's order (sorted originals).
    [[nodiscard]] std::string_view original(std::size_t index) const;
    [[nodiscard]] std::string_view translation(std::size_t index) const;

  private:
    [[nodiscard]] std::uint32_t word(std::size_t offset) const;
    [[nodiscard]] std::string_view text(std::size_t table, std::size_t index) const;
    [[nodiscard]] bool wellFormed() const;

    std::span<const std::uint8_t> bytes_;
    bool swapped_ = false;
    std::size_t count_ = 0;
    std::size_t originals_ = 0;
    std::size_t translations_ = 0;
};

}  // namespace language
