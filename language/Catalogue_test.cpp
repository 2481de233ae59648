// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "language/Catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "language/Languages.h"
#include "language/Translation.h"

namespace language {
namespace {

// A catalogue as msgfmt lays it out: header, the originals' table, the translations' table,
// then the texts, each followed by a NUL. `bigEndian` writes it as a big-endian machine would.
std::vector<std::uint8_t> catalogueOf(const std::vector<std::pair<std::string, std::string>>& pairs,
                                      bool bigEndian = false) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    const auto count = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t text = translations + 8 * count;
    for (const std::uint32_t word : {0x950412deU, 0U, count, originals, translations, 0U, 0U})
        put(word);
    std::string texts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places[2];
    for (int side = 0; side < 2; ++side) {
        for (const auto& pair : pairs) {
            const std::string& s = side == 0 ? pair.first : pair.second;
            places[side].emplace_back(static_cast<std::uint32_t>(s.size()), text);
            texts += s;
            texts += '\0';
            text += static_cast<std::uint32_t>(s.size() + 1);
        }
    }
    for (const auto& side : places) {
        for (const auto& [length, offset] : side) {
            put(length);
            put(offset);
        }
    }
    bytes.insert(bytes.end(), texts.begin(), texts.end());
    return bytes;
}

const std::vector<std::pair<std::string, std::string>> sample{
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"1: Peliin!", "1: Play!"},
    {"2: Juoni", ""},  // untranslated
    {"Kaksi\nriviä", "Two\nrows"},
    {"Äänet", "Sounds"},
};

TEST(Catalogue, FindsTranslationsInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        const std::vector<std::uint8_t> bytes = catalogueOf(sample, bigEndian);
        const Catalogue catalogue(bytes);
        EXPECT_EQ(catalogue.size(), sample.size());
        EXPECT_EQ(catalogue.find("1: Peliin!"), "1: Play!");
        EXPECT_EQ(catalogue.find("Äänet"), "Sounds");
        EXPECT_EQ(catalogue.find("Kaksi\nriviä"), "Two\nrows");
        // Misses: an untranslated entry, the header, a text it lacks, a prefix of a text.
        EXPECT_FALSE(catalogue.find("2: Juoni"));
        EXPECT_FALSE(catalogue.find(""));
        EXPECT_FALSE(catalogue.find("3: Tekijät"));
        EXPECT_FALSE(catalogue.find("1: Peliin"));
    }
}

TEST(Catalogue, BrokenBytesGiveAnEmptyCatalogue) {
    const std::vector<std::uint8_t> good = catalogueOf(sample);
    std::vector<std::vector<std::uint8_t>> broken;
    broken.emplace_back();                                 // nothing
    broken.emplace_back(good.begin(), good.begin() + 27);  // a header cut short
    broken.emplace_back(good.begin(), good.end() - 3);     // the last text cut off
    broken.push_back(good);
    broken.back()[0] = 0;  // not the magic number
    broken.push_back(good);
    broken.back()[8] = 0xff;  // more entries than bytes
    broken.push_back(good);
    broken.back()[12] = 0xf0;  // a table past the end
    broken.push_back(good);
    broken.back().back() = 'x';                               // a text without its NUL
    broken.push_back(catalogueOf({{"b", "B"}, {"a", "A"}}));  // out of order
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const Catalogue catalogue(broken[i]);
        EXPECT_EQ(catalogue.size(), 0U) << i;
        EXPECT_FALSE(catalogue.find("1: Peliin!")) << i;
    }
}

TEST(Translation, TextsAndPassages) {
    const std::vector<std::uint8_t> bytes = catalogueOf(sample);
    const Catalogue catalogue(bytes);
    const Translation english(&catalogue);
    EXPECT_EQ(english("1: Peliin!"), "1: Play!");
    EXPECT_EQ(english("2: Juoni"), "2: Juoni");  // what it lacks stays Finnish
    const std::string_view passage[] = {"Kaksi", "riviä"};
    EXPECT_EQ(english.lines(passage), (std::vector<std::string_view>{"Two", "rows"}));
    const std::string_view unknown[] = {"Kolme", "riviä"};
    EXPECT_EQ(english.lines(unknown), (std::vector<std::string_view>{"Kolme", "riviä"}));
    const Translation finnish;
    EXPECT_TRUE(finnish.finnish());
    EXPECT_EQ(finnish("1: Peliin!"), "1: Peliin!");
    EXPECT_EQ(finnish.lines(passage), (std::vector<std::string_view>{"Kaksi", "riviä"}));
}

// The catalogue built from po/en.po is whole and read by the game.
TEST(BuiltInCatalogues, EnglishIsThere) {
    const Translation english = translationInto("en");
    ASSERT_FALSE(english.finnish());
    EXPECT_EQ(english("1: Peliin!"), "1: Play!");
    EXPECT_TRUE(translationInto("fi").finnish());
    EXPECT_TRUE(translationInto("de").finnish());
}

}  // namespace
}  // namespace language
