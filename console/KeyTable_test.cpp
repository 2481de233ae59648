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

struct EditingCase {
    EditingKey key;
    Modifier modifier;
    std::optional<Key> expected;
};

const EditingCase editingCases[] = {
    {EditingKey::enter, Modifier::none, enterKey},
    {EditingKey::enter, Modifier::ctrl, enterKey},
    {EditingKey::enter, Modifier::alt, std::nullopt},
    {EditingKey::escape, Modifier::shift, escKey},
    {EditingKey::escape, Modifier::alt, std::nullopt},
    {EditingKey::backspace, Modifier::none, Key::character(8)},
    {EditingKey::backspace, Modifier::alt, std::nullopt},
    {EditingKey::tab, Modifier::none, Key::character(9)},
    {EditingKey::tab, Modifier::shift, shiftTabKey},
    {EditingKey::tab, Modifier::ctrl, std::nullopt},
    {EditingKey::printScreen, Modifier::none, std::nullopt},
    {EditingKey::printScreen, Modifier::ctrl, ctrlPrintScreenKey},
};

TEST(KeyTable, EditingKeysGiveOnlyListedCombinations) {
    for (const auto& c : editingCases) {
        EXPECT_EQ(editingKey(c.key, c.modifier), c.expected)
            << static_cast<int>(c.key) << " with modifier " << static_cast<int>(c.modifier);
    }
}

TEST(KeyTable, CtrlTakesLettersAndTwo) {
    EXPECT_EQ(ctrlKey(U'c'), Key::character(3));
    EXPECT_EQ(ctrlKey(U'C'), Key::character(3));
    EXPECT_EQ(ctrlKey(U'z'), Key::character(26));
    EXPECT_EQ(ctrlKey(U'2'), ctrlTwoKey);
    for (const char32_t other : {U'1', U'3', U'[', U'ä', U' '}) {
        EXPECT_EQ(ctrlKey(other), std::nullopt) << static_cast<unsigned>(other);
    }
}

TEST(KeyTable, TypedControlCharactersAreNoKey) {
    EXPECT_EQ(typedKey(U'ä'), Key::character(U'ä'));
    EXPECT_EQ(typedKey(U' '), Key::character(U' '));
    for (const char32_t control : {U'\0', U'\r', U'\x1b', U'\x1f', U'\x7f'}) {
        EXPECT_EQ(typedKey(control), std::nullopt) << static_cast<unsigned>(control);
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
