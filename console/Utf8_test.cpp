#include "console/Utf8.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(Utf8, CountsCharactersNotBytes) {
    struct Case {
        std::string_view text;
        std::size_t length;
    };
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

TEST(Utf8, RoundTripsTheGameCharacters) {
    const std::u32string chars = utf8Decode("äÄö█▄▀");
    EXPECT_EQ(chars, (std::u32string{0xE4, 0xC4, 0xF6, 0x2588, 0x2584, 0x2580}));
    std::string back;
    for (const char32_t ch : chars) utf8Append(back, ch);
    EXPECT_EQ(back, "äÄö█▄▀");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(utf8Decode("a\xFFz"), (std::u32string{U'a', 0xFFFD, U'z'}));
    EXPECT_EQ(utf8Decode("\xED\xA0\x80"), std::u32string{0xFFFD});  // a surrogate
}

}  // namespace
}  // namespace console
