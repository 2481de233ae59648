// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/Adventure.h"
#include "console/Pacer.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "console/Utf8.h"
#include "tests/support/CountingDisplay.h"

// Test support for the adventure: a headless console and ways to read its screen as seen.
namespace adventure::testing {

// Counts the screens presented: a redraw shows as presents, a wipe as thousands of them.
using testkit::CountingDisplay;

// A row as the player sees it: the wipe's black blocks read as blanks, trailing blanks dropped.
inline std::string visibleRow(const console::Screen& screen, int row) {
    std::u32string text;
    for (int column = 1; column <= console::screenColumns; ++column) {
        const console::Cell& cell = screen.cell(row, column);
        const bool blackBlock = cell.ch == U'█' && cell.foreground == 0;
        text.push_back(blackBlock ? U' ' : cell.ch);
    }
    text.erase(text.find_last_not_of(U' ') + 1);
    std::string utf8;
    for (const char32_t ch : text) console::utf8Append(utf8, ch);
    return utf8;
}

// Keys as typed: each character is one key, "\x1b" is Esc.
inline std::vector<console::Key> keysOf(std::string_view typed) {
    std::vector<console::Key> keys;
    for (const char c : typed)
        keys.push_back(console::Key::character(static_cast<unsigned char>(c)));
    return keys;
}

// One game on a headless console. play() runs until the adventure ends, or until it waits for a
// key that is not there; the screen then shows where it waits.
class Game {
  public:
    explicit Game(WorldState start = {}) : world(start) {}

    std::optional<AdventureEnd> play(Scene start, const std::vector<console::Key>& keys) {
        for (const console::Key& key : keys) keyboard.push(key);
        try {
            return playAdventureFrom(console, pacer, world, start);
        } catch (const console::InputEnded&) {
            return std::nullopt;
        }
    }
    std::optional<AdventureEnd> play(Scene start, std::string_view typed = {}) {
        return play(start, keysOf(typed));
    }

    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }
    [[nodiscard]] std::string row(int r) const { return visibleRow(console.screen(), r); }

    WorldState world;
    CountingDisplay display;
    console::NoPacer pacer;
    console::QueuedKeyboard keyboard;
    console::TextConsole console{display, keyboard};
};

// Every cell of two screens alike, or the first one that differs.
inline ::testing::AssertionResult sameCells(const console::Screen& a, const console::Screen& b) {
    for (int row = 1; row <= console::screenRows; ++row) {
        for (int column = 1; column <= console::screenColumns; ++column) {
            if (!(a.cell(row, column) == b.cell(row, column)))
                return ::testing::AssertionFailure()
                       << "cell " << row << "," << column << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// A row the screen should show, as seen; a colour other than -1 is the foreground of every
// visible character of it, on background 0.
struct ShownRow {
    int row;
    std::string text;
    int colour = -1;
    int background = 0;
};

inline ::testing::AssertionResult shows(const Game& game, const ShownRow& expected) {
    const std::string seen = game.row(expected.row);
    if (seen != expected.text)
        return ::testing::AssertionFailure() << "row " << expected.row << " shows \"" << seen
                                             << "\", expected \"" << expected.text << "\"";
    if (expected.colour < 0) return ::testing::AssertionSuccess();
    for (int column = 1; column <= console::screenColumns; ++column) {
        const console::Cell& cell = game.screen().cell(expected.row, column);
        if (cell.ch == U' ' || (cell.ch == U'█' && cell.foreground == 0)) continue;
        const int colour = cell.foreground + (cell.blink ? 16 : 0);
        if (colour != expected.colour || cell.background != expected.background)
            return ::testing::AssertionFailure()
                   << "row " << expected.row << " column " << column << " is " << colour << " on "
                   << int{cell.background} << ", expected " << expected.colour << " on "
                   << expected.background;
    }
    return ::testing::AssertionSuccess();
}

// A key-table case: from a scene's start with some flags set, type keys, then check the rows on
// screen and the flags (the starting flags with the expected changes applied).
struct KeyCase {
    const char* name;
    Scene start;
    std::function<void(WorldState&)> given;
    std::string keys;
    std::vector<ShownRow> rows;
    std::function<void(WorldState&)> changes;
};

inline void noFlags(WorldState& /*world*/) {}

// Every flag by name.
struct Flag {
    const char* name;
    int WorldState::*member;
};
inline constexpr Flag flags[] = {
    {"phoneBoothOpen", &WorldState::phoneBoothOpen},
    {"codePrinted", &WorldState::codePrinted},
    {"sleptAtHome", &WorldState::sleptAtHome},
    {"playedGamesAtHome", &WorldState::playedGamesAtHome},
    {"comicNewsState", &WorldState::comicNewsState},
    {"comicRead", &WorldState::comicRead},
    {"officeSearched", &WorldState::officeSearched},
    {"paperworkDone", &WorldState::paperworkDone},
    {"computerFree", &WorldState::computerFree},
    {"friendShouted", &WorldState::friendShouted},
    {"friendLifted", &WorldState::friendLifted},
    {"fileSabotaged", &WorldState::fileSabotaged},
    {"codeDelivered", &WorldState::codeDelivered},
    {"comicNewsKnown", &WorldState::comicNewsKnown},
    {"disksTaken", &WorldState::disksTaken},
};
static_assert(sizeof(WorldState) == std::size(flags) * sizeof(int), "a flag is missing here");

// The flags as text, so a failed comparison names the flag that differs.
inline std::string flagsText(const WorldState& w) {
    std::string text;
    for (const Flag& flag : flags) {
        const int value = w.*flag.member;
        if (value != flagClear) text += std::string(flag.name) + "=" + std::to_string(value) + " ";
    }
    return text;
}

inline void runKeyCase(const KeyCase& c) {
    WorldState start;
    c.given(start);
    Game game(start);
    const std::optional<AdventureEnd> end = game.play(c.start, c.keys);
    EXPECT_FALSE(end.has_value()) << "the adventure ended instead of waiting for a key";
    for (const ShownRow& row : c.rows) EXPECT_TRUE(shows(game, row));
    WorldState expected = start;
    c.changes(expected);
    EXPECT_EQ(flagsText(game.world), flagsText(expected));
}

// Test names instead of raw bytes in failure messages.
inline void PrintTo(const KeyCase& c, std::ostream* out) {  // NOLINT(readability-identifier-naming)
    *out << c.name;
}

inline std::string caseName(const ::testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

}  // namespace adventure::testing
