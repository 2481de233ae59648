// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "language/Catalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace language {

namespace {

// Looks texts up in a compiled gettext catalogue without copying them. The constructor settles the
// byte order, reads the count and table positions, and has wellFormed check every entry once; text
// and find then rely on that and check no bounds themselves. A failed check leaves the count at
// zero, so every lookup misses. Returned views point into the given bytes, which must outlive
// them.
constexpr std::uint32_t magic = 0x950412deU;
constexpr std::uint32_t swappedMagic = 0xde120495U;
constexpr std::size_t headerSize = 28;
constexpr std::size_t entrySize = 8;  // a length and an offset

}  // namespace

Catalogue::Catalogue(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    if (bytes_.size() < headerSize) return;
    // Read low byte first, as swapped_ is still false: bytes de 12 04 95 give magic, 95 04 12 de
    // give swappedMagic.
    const std::uint32_t first = word(0);
    if (first != magic && first != swappedMagic) return;
    swapped_ = first == swappedMagic;
    count_ = word(8);
    originals_ = word(12);
    translations_ = word(16);
    // wellFormed reads count_, so it is set first and cleared again on failure.
    if (!wellFormed()) count_ = 0;
}

std::uint32_t Catalogue::word(std::size_t offset) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t shift = swapped_ ? 8 * (3 - i) : 8 * i;
        value |= static_cast<std::uint32_t>(bytes_[offset + i]) << shift;
    }
    return value;
}

bool Catalogue::wellFormed() const {
    const std::size_t size = bytes_.size();
    const auto tableFits = [&](std::size_t table) {
        // Dividing avoids overflow from a huge count: 100 bytes with a table at 28 leave room for
        // 72 / 8 = 9 entries.
        return table <= size && count_ <= (size - table) / entrySize;
    };
    if (!tableFits(originals_) || !tableFits(translations_)) return false;
    for (const std::size_t table : {originals_, translations_}) {
        for (std::size_t i = 0; i < count_; ++i) {
            // With 100 bytes and offset 90, length 9 passes, its NUL being byte 99; length 10
            // fails.
            const std::size_t length = word(table + i * entrySize);
            const std::size_t offset = word(table + i * entrySize + 4);
            // Each text is followed by its NUL, which the page reads up to.
            if (offset > size || length >= size - offset || bytes_[offset + length] != 0) {
                return false;
            }
        }
    }
    // Lookups halve the range, so the originals must be in order.
    for (std::size_t i = 1; i < count_; ++i)
        if (!(text(originals_, i - 1) < text(originals_, i))) return false;
    // The order check comes last because text needs verified offsets; its strict comparison also
    // rejects duplicates.
    return true;
}

std::string_view Catalogue::text(std::size_t table, std::size_t index) const {
    const std::size_t length = word(table + index * entrySize);
    const std::size_t offset = word(table + index * entrySize + 4);
    return {reinterpret_cast<const char*>(bytes_.data() + offset), length};  // NOLINT
}

std::string_view Catalogue::original(std::size_t index) const {
    return index < count_ ? text(originals_, index) : std::string_view{};
}

std::string_view Catalogue::translation(std::size_t index) const {
    return index < count_ ? text(translations_, index) : std::string_view{};
}

std::optional<std::string_view> Catalogue::find(std::string_view original) const {
    std::size_t low = 0;
    std::size_t high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view candidate = text(originals_, middle);
        if (candidate == original) {
            const std::string_view translated = text(translations_, middle);
            // An empty translation is an untranslated entry; the header is not a text.
            if (translated.empty() || original.empty()) return std::nullopt;
            return translated;
        }
        if (candidate < original) {
            low = middle + 1;
        } else {
            // The range excludes high, so middle is dropped here too.
            high = middle;
        }
    }
    return std::nullopt;
}

}  // namespace language
