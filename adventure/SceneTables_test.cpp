// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/SceneTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/Scenes.h"
#include "console/Utf8.h"
#include "frame/SceneFrame.h"

namespace adventure {
namespace {

// Checks the scene tables and story texts as data, without playing them. The helpers collect every
// response and every drawable row from sceneTable, and the tests then look for missing scenes,
// transitions to nowhere, lines that are too long or too low, and menu options that differ from
// the keys taken. The named passages are also checked one by one for line count and blank lines.
// No game state is involved: rows count whether or not their condition would hold.
constexpr std::size_t longestLine = 79;
constexpr int lowestTextRow = 13;

// Every response reachable from the scene table, each once.
std::vector<const Response*> allResponses() {
    std::vector<const Response*> responses;
    for (const SceneEntry& entry : sceneTable) {
        if (entry.passage != nullptr) responses.push_back(entry.passage);
        if (entry.menu == nullptr) continue;
        for (const KeyRow& key : entry.menu->keys)
            if (key.outcome.response != nullptr) responses.push_back(key.outcome.response);
    }
    // Two keys may share a response. Sorting puts equal pointers side by side, which std::unique
    // needs, since it drops only neighbouring duplicates. The resulting order is that of
    // addresses, not of the table.
    std::sort(responses.begin(), responses.end());
    responses.erase(std::unique(responses.begin(), responses.end()), responses.end());
    return responses;
}

// Every row that any scene or response can draw.
std::vector<DrawRow> allDrawRows() {
    std::vector<DrawRow> rows;
    for (const SceneEntry& entry : sceneTable) {
        if (entry.menu != nullptr)
            rows.insert(rows.end(), entry.menu->draws.begin(), entry.menu->draws.end());
    }
    for (const Response* response : allResponses()) {
        for (const ResponseCase& shown : response->cases) {
            // A response's main text has no DrawRow of its own, so one is made up at the row where
            // scene text starts. The colour 0 is a filler that the checks do not look at.
            rows.push_back({when::always, at(frame::sceneTextRow), 0, shown.text});
            rows.insert(rows.end(), shown.more.begin(), shown.more.end());
        }
    }
    return rows;
}

bool hasControlCharacter(std::string_view line) {
    // Decoding first means that whole characters are tested: ä is 228 and passes, while tab and
    // newline fall below 32. 127 is DEL, and U+FFFD is Unicode's replacement character.
    for (const char32_t ch : console::utf8Decode(line))
        if (ch < 32 || ch == 127 || ch == 0xFFFD) return true;
    return false;
}

TEST(SceneTable, EverySceneHasOneEntryAndEveryTransitionLeadsSomewhere) {
    // Counts through the enum by value, so farewell must stay the last enumerator and the values
    // must run on without gaps. A scene added after it would not be visited here.
    for (int value = 0; value <= static_cast<int>(Scene::farewell); ++value) {
        const auto scene = static_cast<Scene>(value);
        const SceneEntry* entry = findScene(scene);
        if (leavesAdventure(scene)) {
            EXPECT_EQ(entry, nullptr) << value;
            continue;
        }
        // An assertion, not an expectation, because the next check dereferences the entry.
        ASSERT_NE(entry, nullptr) << "scene " << value << " has no table";
        // Comparing the two null tests for inequality demands exactly one pointer: with both set
        // it compares false with false, with neither true with true, and both fail.
        EXPECT_NE(entry->menu == nullptr, entry->passage == nullptr)
            << "scene " << value << " must be a menu or a passage";
    }
    const auto leadsSomewhere = [](Scene next) {
        return leavesAdventure(next) || findScene(next) != nullptr;
    };
    for (const SceneEntry& entry : sceneTable) {
        if (entry.menu == nullptr) continue;
        // Without keys, a menu that is not forwarded could be left only by Esc.
        EXPECT_FALSE(entry.menu->keys.empty());
        EXPECT_TRUE(leadsSomewhere(entry.menu->forward.to));
        for (const KeyRow& key : entry.menu->keys) {
            EXPECT_TRUE(key.when != nullptr);
            // When a response is given, runMenu ignores the outcome's scene, so the scene is
            // checked only for outcomes without one.
            EXPECT_TRUE(key.outcome.response != nullptr || leadsSomewhere(key.outcome.scene));
        }
    }
    for (const Response* response : allResponses()) {
        // Has to stop the test here, since back() on an empty span is undefined.
        ASSERT_FALSE(response->cases.empty());
        // The last case is the otherwise: some case is always shown.
        EXPECT_EQ(response->cases.back().when, when::always);
        for (const ResponseCase& shown : response->cases) EXPECT_TRUE(leadsSomewhere(shown.next));
    }
}

TEST(SceneTable, EveryPrintedLineFitsItsRowAndStaysAboveRowFourteen) {
    for (const DrawRow& row : allDrawRows()) {
        EXPECT_GE(row.place.row, 0);
        // The last row is the first plus the line count less one: six lines from row 5 end on row
        // 10, and nine would just reach 13.
        EXPECT_LE(row.place.row + static_cast<int>(row.lines.size()) - 1, lowestTextRow);
        EXPECT_GE(row.place.column, 0);
        for (const std::string_view line : row.lines) {
            // Columns count from 1, and 0 means that none was given, so both 0 and 1 start at the
            // left edge. Column 40 has 39 cells before it, which leaves room for 40 characters.
            const std::size_t start = row.place.column > 1 ? std::size_t(row.place.column) - 1 : 0;
            EXPECT_LE(start + console::utf8Length(line), longestLine) << line;
            EXPECT_FALSE(hasControlCharacter(line)) << line;
        }
    }
}

// Every option line "N: ..." that a menu draws is a key of that menu, and every key the menu
// takes has a line.
TEST(SceneTable, OptionLinesAndKeysAgree) {
    for (const SceneEntry& entry : sceneTable) {
        if (entry.menu == nullptr) continue;
        std::set<char32_t> drawnKeys;
        for (const DrawRow& row : entry.menu->draws) {
            for (const std::string_view line : row.lines) {
                // Only a single digit directly followed by a colon counts as an option: "1: Tutki
                // paikkoja" gives the key 1, while ordinary passage lines are passed over.
                if (line.size() > 3 && line[0] >= '0' && line[0] <= '9' && line[1] == ':')
                    drawnKeys.insert(static_cast<char32_t>(line[0]));
            }
        }
        // Being a set, it folds together rows that take the same key under different conditions.
        std::set<char32_t> tableKeys;
        for (const KeyRow& key : entry.menu->keys) tableKeys.insert(key.key);
        EXPECT_EQ(drawnKeys, tableKeys) << "scene " << static_cast<int>(entry.scene);
    }
}

// Each passage has the number of lines its screen gives it, none of them empty.
TEST(SceneTexts, PassagesHaveTheirLineCounts) {
    // Passages of different lengths are different types; Lines views them all alike, so they fit
    // in one array.
    struct Counted {
        const char* name;
        Lines lines;
        std::size_t count;
    };
    const Counted passages[] = {
        {"office first visit", office::firstVisitPassage, 2},
        {"office later visit", office::laterVisitPassage, 2},
        {"office search", office::searchPassage, 3},
        {"home", home::passage, 2},
        {"home comic", home::comicPassage, 2},
        {"home games", home::gamesPassage, 2},
        {"phone booth", phoneBooth::passage, 6},
        {"friend flat", friendFlat::passage, 4},
        {"friend shout", friendFlat::shoutPassage, 3},
        {"friend lift", friendFlat::liftPassage, 3},
        {"friend tell", friendFlat::tellPassage, 2},
        {"computer", computer::passage, 2},
        {"computer sabotage", computer::sabotagePassage, 2},
        {"computer restore", computer::restorePassage, 2},
        {"computer blocked", computer::blockedPassage, 3},
        {"company", company::passage, 4},
        {"company give code", company::giveCodePassage, 3},
        {"company reward", company::rewardPassage, 2},
        {"company hints", company::hintsPassage, 5},
    };
    for (const Counted& passage : passages) {
        EXPECT_EQ(passage.lines.size(), passage.count) << passage.name;
        for (const std::string_view line : passage.lines) {
            // npos means an empty line or one of spaces only. An array initialised with too few
            // strings still has its full size, with empty views at the end, so the count alone
            // would not notice a missing line.
            EXPECT_FALSE(line.find_first_not_of(' ') == std::string_view::npos) << passage.name;
            EXPECT_LE(console::utf8Length(line), longestLine) << passage.name;
        }
    }
    // The office's later passage is the first one without its hand-over.
    EXPECT_EQ(office::laterVisitPassage[0], office::firstVisitPassage[0]);
    EXPECT_TRUE(office::firstVisitPassage[1].starts_with(office::laterVisitPassage[1]));
    // The friend's passage leads into the options with a colon.
    EXPECT_TRUE(friendFlat::passage[3].ends_with(":"));
}

TEST(SceneTexts, CompletionLinesFitOneRowEach) {
    for (const std::string_view line : {completion::firstLine, completion::secondLine}) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(console::utf8Length(line), longestLine) << line;
    }
}

// The blinking words overprint exactly the same characters of the line beneath them.
TEST(SceneTexts, BlinkingStudioNameMatchesTheLineBeneath) {
    // Decoded to one element per character, so that positions match screen columns; in UTF-8 an ä
    // earlier in the line would shift them by a byte.
    const std::u32string line = console::utf8Decode(home::rescuedLine);
    const std::u32string words = console::utf8Decode(home::rescuedWords);
    // The column counts from 1 and substr from 0: column 5 is index 4. A column beyond the end of
    // the line makes substr throw, which also fails the test.
    EXPECT_EQ(line.substr(std::size_t(home::rescuedWordsColumn) - 1, words.size()), words);
}

}  // namespace
}  // namespace adventure
