#include "console/KeyTable.h"

#include <gtest/gtest.h>

namespace console {
namespace {

struct NamedCase {
    NamedKey key;
    Modifier modifier;
    std::optional<Key> expected;
};

// Listed combinations keep their PC code; unlisted ones are no key, not their plain key.
const NamedCase namedCases[] = {
    {NamedKey::up, Modifier::none, Key::extended(72)},
    {NamedKey::del, Modifier::none, Key::extended(83)},
    {NamedKey::left, Modifier::ctrl, Key::extended(115)},
    {NamedKey::pageUp, Modifier::ctrl, Key::extended(132)},
    {NamedKey::f1, Modifier::shift, Key::extended(84)},
    {NamedKey::f10, Modifier::alt, Key::extended(113)},
    {NamedKey::f12, Modifier::ctrl, Key::extended(138)},
    {NamedKey::up, Modifier::shift, std::nullopt},
    {NamedKey::up, Modifier::ctrl, std::nullopt},
    {NamedKey::down, Modifier::alt, std::nullopt},
    {NamedKey::insert, Modifier::ctrl, std::nullopt},
    {NamedKey::del, Modifier::ctrl, std::nullopt},
    {NamedKey::home, Modifier::shift, std::nullopt},
};

TEST(KeyTable, NamedKeysGiveOnlyListedCombinations) {
    for (const auto& c : namedCases) {
        EXPECT_EQ(namedKey(c.key, c.modifier), c.expected)
            << static_cast<int>(c.key) << " with modifier " << static_cast<int>(c.modifier);
    }
}

TEST(KeyTable, AltTakesLettersDigitsMinusAndEquals) {
    EXPECT_EQ(altKey(U'q'), Key::extended(16));
    EXPECT_EQ(altKey(U'M'), Key::extended(50));
    EXPECT_EQ(altKey(U'1'), Key::extended(120));
    EXPECT_EQ(altKey(U'0'), Key::extended(129));
    EXPECT_EQ(altKey(U'-'), Key::extended(130));
    EXPECT_EQ(altKey(U'='), Key::extended(131));
    for (const char32_t other :
         {U'[', U']', U';', U'\'', U'`', U'\\', U',', U'.', U'/', U'\r', U'\t', U'\x7f', U'ä'}) {
        EXPECT_EQ(altKey(other), std::nullopt) << static_cast<unsigned>(other);
    }
}

TEST(KeyTable, OneModifierCountsAltFirst) {
    EXPECT_EQ(strongestModifier(true, true, true), Modifier::alt);
    EXPECT_EQ(strongestModifier(true, true, false), Modifier::ctrl);
    EXPECT_EQ(strongestModifier(true, false, false), Modifier::shift);
    EXPECT_EQ(strongestModifier(false, false, false), Modifier::none);
}

}  // namespace
}  // namespace console
