// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "adventure/Conditions.h"
#include "adventure/Scene.h"
#include "adventure/WorldState.h"

// The vocabulary in which every scene is written down: what it draws, which keys it takes and
// what each does, and its response screens. SceneRunner plays these tables.
namespace adventure {

// A narrative passage of exactly N lines; the count is part of its type.
template <std::size_t N>
using Passage = std::array<std::string_view, N>;

// The lines one table row prints, one per screen row: a single quoted line or a passage.
class Lines {
  public:
    constexpr Lines() = default;
    // Implicit, so a table row can name a line or a passage alike.
    constexpr Lines(const std::string_view& line) : lines_(&line, 1) {}  // NOLINT
    template <std::size_t N>
    constexpr Lines(const Passage<N>& passage) : lines_(passage) {}  // NOLINT

    [[nodiscard]] constexpr auto begin() const { return lines_.begin(); }
    [[nodiscard]] constexpr auto end() const { return lines_.end(); }
    [[nodiscard]] constexpr std::size_t size() const { return lines_.size(); }

  private:
    std::span<const std::string_view> lines_;
};

inline constexpr std::string_view emptyLine;

// Where a row starts printing. Row 0 keeps the cursor where the last line end left it;
// column 0 moves by the row alone, which lands in column 1 after a line end.
struct Place {
    int row = 0;
    int column = 0;
};
constexpr Place at(int row) {
    return {row, 0};
}
constexpr Place at(int row, int column) {
    return {row, column};
}
inline constexpr Place nextRow{};

// One row of a scene's drawing table: printed only while its condition holds. A hidden row
// prints nothing, so a row placed by number leaves its screen row empty.
struct DrawRow {
    Condition when;
    Place place;
    int colour;  // foreground; the background stays as the opening left it
    Lines lines;
};

// A WorldState write; an entry without a flag writes nothing.
struct Write {
    int WorldState::*flag = nullptr;
    int value = flagClear;
};
constexpr Write setFlag(int WorldState::*flag) {
    return {flag, flagSet};
}
constexpr Write clearFlag(int WorldState::*flag) {
    return {flag, flagClear};
}
constexpr Write setFlagTo(int WorldState::*flag, int value) {
    return {flag, value};
}
using Writes = std::array<Write, 3>;

// How a screen opens.
enum class Opening {
    openScene,           // wipe, header bar, light blue on black at row 5
    clearThenOpenScene,  // the old screen vanishes at once, the wipe runs over an empty one
    inPlace,             // light blue on black at row 5, column 1; no wipe, no header bar
    belowHeader,         // wipe, header bar, light blue on black; the cursor stays on row 2
    onHeaderBackground,  // wipe, header bar, cursor to row 5; the header's blue stays in force
};

struct Response;

// What a key does: write flags, then show a response or enter a scene.
struct Outcome {
    Scene scene = Scene::mainMenu;
    const Response* response = nullptr;
    Writes writes = {};
};
constexpr Outcome goTo(Scene scene, Writes writes = {}) {
    return {scene, nullptr, writes};
}
constexpr Outcome respond(const Response& response) {
    return {Scene::mainMenu, &response, {}};
}

// One row of a key table. The first row whose key and condition match decides; a key that no
// row takes is ignored, except Esc, which every menu takes to the MainMenu.
struct KeyRow {
    char32_t key;
    Condition when;
    Outcome outcome;
};

// One form of a response: its text from row 5 in light blue, anything drawn after it, the
// flags it writes (before the acknowledgement wait) and the scene that follows the wait.
struct ResponseCase {
    Condition when;
    Lines text;
    Writes writes;
    Scene next;
    std::span<const DrawRow> more = {};
};

// A screen that shows a text and waits for any key. The first case that holds is shown; the
// last case is the otherwise.
struct Response {
    Opening opening;
    std::span<const ResponseCase> cases;
};

// Sends the scene on elsewhere right after its opening, before anything is drawn.
struct Forward {
    Condition when = when::never;
    Scene to = Scene::mainMenu;
};

// A scene with a numbered menu.
struct MenuScene {
    Opening opening;
    std::span<const DrawRow> draws;
    std::span<const KeyRow> keys;
    Writes onEntry = {};  // written as the scene opens
    Forward forward = {};
};

// Every scene is a menu or a text with an acknowledgement.
struct SceneEntry {
    Scene scene;
    const MenuScene* menu = nullptr;
    const Response* passage = nullptr;
};

}  // namespace adventure
