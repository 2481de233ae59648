// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Arbitrary terminal bytes through the key decoder: only valid key texts come out (extended codes
// only of the key table), never more keys than bytes, and the same keys however the stream is
// split into reads (all within the sequence timeout), byte by byte included.
#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "console/KeyTable.h"
#include "terminal/KeyDecoder.h"

namespace {

using std::chrono::microseconds;

void check(bool holds) {
    if (!holds) std::abort();
}

// The extended codes the key table gives to some key press; no other may come out.
std::bitset<256> listedCodes() {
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

bool validKey(const console::Key& key) {
    static const std::bitset<256> listed = listedCodes();
    if (key.isExtended()) return key.code() < 256 && listed.test(key.code());
    if (!key.isCharacter()) return false;
    const char32_t c = key.code();
    return c >= 1 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Decodes `bytes` in reads that end at the given offsets, then lets the timeout pass.
std::vector<console::Key> decode(std::string_view bytes, const std::vector<std::size_t>& cuts) {
    terminal::KeyDecoder decoder;
    std::vector<console::Key> keys;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        decoder.feed(bytes.substr(from, cut - from), microseconds{0}, keys);
        from = cut;
    }
    decoder.feed(bytes.substr(from), microseconds{0}, keys);
    decoder.idle(std::chrono::seconds{1}, keys);
    check(!decoder.holding());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the cuts; the rest is the stream.
    const std::uint8_t seed = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::vector<console::Key> whole = decode(bytes, {});
    check(whole.size() <= bytes.size());
    for (const console::Key& key : whole) check(validKey(key));

    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < bytes.size(); ++i) everyByte.push_back(i);
    check(decode(bytes, everyByte) == whole);

    std::vector<std::size_t> someCuts;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        if (((seed >> (i % 8)) & 1U) != 0) someCuts.push_back(i);
    }
    check(decode(bytes, someCuts) == whole);
    return 0;
}
