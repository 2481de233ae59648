// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Arbitrary keydown events through the page's key mapper: any `key` a browser may report (names,
// characters, bytes that are no UTF-8 at all) with any modifiers gives no key or a valid key
// text, the same each time, and at most one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/FuzzChecks.h"
#include "web/WebKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Choices choices(data, size);
    while (choices.more()) {
        const unsigned char held = choices.next();
        const std::string_view key = choices.bytes(held >> 3U);
        const web::KeyEvent event{key, (held & 1U) != 0, (held & 2U) != 0, (held & 4U) != 0};
        const auto first = web::keyOf(event);
        if (first) fuzz::check(fuzz::validKey(*first));
        fuzz::check(web::keyOf(event) == first);
    }
    return 0;
}
