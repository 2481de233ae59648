// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <bitset>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/Key.h"
#include "console/KeyTable.h"

// What every fuzz target checks of what comes out, whichever way the keys came in.
namespace fuzz {

// A property that does not hold ends the run, so that libFuzzer keeps the input.
inline void check(bool holds) {
    if (!holds) std::abort();
}

// The extended codes the key table gives to some key press; no other may come out.
inline std::bitset<256> listedCodes() {
    std::bitset<256> codes;
    const auto add = [&](std::optional<console::Key> key) {
        if (key && key->isExtended()) codes.set(key->code());
    };
    for (int held = 0; held < 8; ++held) {
        const console::Modifiers modifiers{(held & 1) != 0, (held & 2) != 0, (held & 4) != 0};
        for (int k = 0; k <= static_cast<int>(console::NamedKey::printScreen); ++k) {
            add(console::namedKey(static_cast<console::NamedKey>(k), modifiers));
        }
        for (char32_t ch = 0; ch < 128; ++ch) add(console::characterKey(ch, modifiers));
    }
    return codes;
}

// A key text the game can be given: an extended code of the key table, or one character that
// is a Unicode scalar value and not NUL.
inline bool validKey(const console::Key& key) {
    static const std::bitset<256> listed = listedCodes();
    if (key.isExtended()) return key.code() < 256 && listed.test(key.code());
    if (!key.isCharacter()) return false;
    const char32_t c = key.code();
    return c >= 1 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Reads the fuzzer's bytes as the choices of a test: each call takes the next byte, 0 once
// they are used up.
class Choices {
  public:
    Choices(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool more() const { return at_ < size_; }
    unsigned char next() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to `count` bytes as they are.
    std::string_view bytes(std::size_t count) {
        const std::size_t n = count < size_ - at_ ? count : size_ - at_;
        const std::string_view taken(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return taken;
    }

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz
