// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace console {
namespace {

// Checks the UTF-8 code at two levels. Whole texts go through decoding, length and appending,
// where malformed input must show up as replacement characters. Single bytes go straight to the
// decoder, where the result after each byte matters, as does the state left behind when a form
// completes, is cut or the input ends.
TEST(Utf8, CountsCharactersNotBytes) {
    struct Case {
        std::string_view text;
        std::size_t length;
    };
    // The literal after a\xFF is split because b is a hex digit and would otherwise be read as
    // part of the escape. E2 96 counts 2, since both held bytes break off at the end of the text,
    // while C0 80 counts 1, since it is a complete form refused as a whole.
    const Case cases[] = {
        {"", 0},
        {"Äänet", 5},
        {"█▄▀", 3},
        {"PÄÄLLÄ", 6},
        {"ö", 1},
        {"\xC3", 1},  // truncated sequence: one replacement
        {"a\xFF"
         "b",
         3},
        {"\xE2\x96", 2},
        {"\xC0\x80", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
}

// Covers two-byte and three-byte forms in both directions, so an error in either the decoder or
// the encoder breaks the comparison.
TEST(Utf8, RoundTripsTheGameCharacters) {
    const std::u32string chars = utf8Decode("äÄö█▄▀");
    EXPECT_EQ(chars, (std::u32string{0xE4, 0xC4, 0xF6, 0x2588, 0x2584, 0x2580}));
    std::string back;
    for (const char32_t ch : chars) utf8Append(back, ch);
    EXPECT_EQ(back, "äÄö█▄▀");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(utf8Decode("a\xFFz"), (std::u32string{U'a', 0xFFFD, U'z'}));
    // The three bytes form one complete sequence for 0xD800, hence a single replacement and not
    // three.
    EXPECT_EQ(utf8Decode("\xED\xA0\x80"), std::u32string{0xFFFD});  // a surrogate
}

// What the byte-at-a-time decoder says after each byte, as the keyboard sees it.
TEST(Utf8, DecoderTellsEachByteWhatItCompletes) {
    using Result = Utf8Decoder::Result;
    struct Case {
        std::string_view bytes;
        std::vector<Result> results;
        char32_t last;  // the character of a final `character`
    };
    const Case cases[] = {
        {"a", {Result::character}, U'a'},
        {"\xC3\xA4", {Result::pending, Result::character}, U'ä'},
        {"\xE2\x96\x88", {Result::pending, Result::pending, Result::character}, U'█'},
        {"\xF0\x9D\x84\x9E",
         {Result::pending, Result::pending, Result::pending, Result::character},
         U'\U0001D11E'},
        {"\x80", {Result::invalid}, 0},
        {"\xFE", {Result::invalid}, 0},
        {"\xC0\x80", {Result::pending, Result::invalid}, 0},                       // overlong
        {"\xED\xA0\x80", {Result::pending, Result::pending, Result::invalid}, 0},  // surrogate
        {"\xF4\x90\x80\x80",
         {Result::pending, Result::pending, Result::pending, Result::invalid},
         0},  // beyond U+10FFFF
    };
    // A fresh decoder for each case keeps one malformed form from affecting the next.
    for (const Case& c : cases) {
        Utf8Decoder decoder;
        std::vector<Result> results;
        for (const char b : c.bytes) results.push_back(decoder.take(static_cast<unsigned char>(b)));
        EXPECT_EQ(results, c.results) << c.bytes;
        // back() needs at least one result, so every case must have at least one byte. After an
        // invalid form character() has no meaning, so it is compared only when the last byte
        // completed one.
        if (results.back() == Result::character) {
            EXPECT_EQ(decoder.character(), c.last);
        }
        // Complete and invalid forms alike must leave nothing held.
        EXPECT_FALSE(decoder.holding());
    }
}

// A byte that cannot continue the held ones is not taken: it starts afresh, as the next key.
TEST(Utf8, CutByteStartsAfresh) {
    Utf8Decoder decoder;
    EXPECT_EQ(decoder.take(0xE2), Utf8Decoder::Result::pending);
    EXPECT_EQ(decoder.take(0x96), Utf8Decoder::Result::pending);
    // 0x1B is no continuation byte, so the two held bytes break off and it has to be offered again
    // below.
    EXPECT_EQ(decoder.take(0x1B), Utf8Decoder::Result::cut);
    EXPECT_EQ(decoder.brokenOff(), 2U);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(decoder.take(0x1B), Utf8Decoder::Result::character);
    EXPECT_EQ(decoder.character(), 0x1BU);
    EXPECT_EQ(decoder.take(0xC3), Utf8Decoder::Result::pending);
    // Only the lead byte C3 was held, so finish() reports one byte.
    EXPECT_EQ(decoder.finish(), 1U);
    EXPECT_FALSE(decoder.holding());
}

}  // namespace
}  // namespace console
