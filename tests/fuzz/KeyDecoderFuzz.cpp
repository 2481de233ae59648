// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Arbitrary terminal bytes through the key decoder: only valid key texts come out (extended codes
// only of the key table), never more keys than bytes, and the same keys however the stream is
// split into reads (all within the sequence timeout), byte by byte included. And with gaps
// between reads, as a person types: a gap past the timeout decides what is held (a lone Esc
// becomes the Esc key in the middle of the stream), so the keys are those of each stretch
// between gaps decoded on its own, nothing held at the end of any (a UTF-8 character excepted,
// whose bytes wait for each other).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "terminal/KeyDecoder.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

using fuzz::check;
using fuzz::validKey;
using std::chrono::microseconds;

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

    // The same cuts, each read after a pause the seed chooses: some short (within the timeout,
    // some within the rxvt Alt gap), some long, with the decoder's idle call in between as the
    // keyboard thread makes it when its poll times out. A fresh decoder per stretch between long
    // pauses, fed the same reads, must give the same keys.
    terminal::KeyDecoder paused;
    terminal::KeyDecoder alone;
    std::vector<console::Key> keys;
    std::vector<console::Key> stretches;
    std::size_t from = 0;
    microseconds before{0};
    microseconds beforeAlone{0};
    unsigned pause = seed;
    someCuts.push_back(bytes.size());
    for (const std::size_t cut : someCuts) {
        paused.feed(bytes.substr(from, cut - from), before, keys);
        alone.feed(bytes.substr(from, cut - from), beforeAlone, stretches);
        from = cut;
        pause = pause * 1103515245U + 12345U;
        // A UTF-8 character has no timeout: its bytes belong together however far apart they
        // come, so a long pause before one of its continuation bytes is a short one here.
        const bool continues =
            cut < bytes.size() && (static_cast<unsigned char>(bytes[cut]) & 0xC0U) == 0x80U;
        const bool longGap = (pause >> 16U) % 3 == 0 && !continues;
        before = longGap ? microseconds{25'000 + (pause >> 20U) % 100'000}
                         : microseconds{(pause >> 18U) % 19'000};
        beforeAlone = before;
        if (longGap) {
            paused.idle(before, keys);
            check(!paused.holding());
            alone.idle(before, stretches);
            alone = terminal::KeyDecoder();
            beforeAlone = microseconds{0};
        }
    }
    paused.idle(std::chrono::seconds{1}, keys);
    alone.idle(std::chrono::seconds{1}, stretches);
    check(!paused.holding());
    check(keys.size() <= bytes.size());
    for (const console::Key& key : keys) check(validKey(key));
    check(keys == stretches);
    return 0;
}
