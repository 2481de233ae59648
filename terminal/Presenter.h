// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/BlinkPhase.h"
#include "console/ConsoleTexts.h"
#include "console/Palette.h"
#include "console/Screen.h"
#include "posix/ByteSink.h"
#include "terminal/TerminalSize.h"

namespace terminal {

// Turns changes of the screen model into terminal bytes (ECMA-48/xterm) through a sink. It keeps
// a shadow of what the terminal shows (cells, cursor, colours) and sends only what differs, with
// the cheapest cursor moves. Each public call that sends does so in one write. No I/O of its own.
//
// The terminal runs with auto-wrap off and the cursor hidden; the grid sits at its top left.
class Presenter {
  public:
    // `notice` is what a terminal too small for the game shows alone (in the player's language).
    Presenter(posix::ByteSink& sink, console::ColourMode mode,
              std::string_view notice = console::texts::tooSmall)
        : sink_(sink), mode_(mode), notice_(notice) {}

    // Takes the terminal over: cursor hidden, auto-wrap off. The screen is left as it is.
    void start(std::optional<TerminalSize> size = std::nullopt);
    // Sends what the screen's changed rows now show differently, and takes its dirty rows.
    void present(console::Screen& screen);
    // The screen's cursor moved with no cell changed: only where leave() puts the cursor moves.
    void followCursor(const console::Screen& screen);
    // The terminal lost its picture (resumed, resized): the next flush repaints every cell.
    void invalidate();
    // Below 80x24 a notice replaces the game until the terminal is large enough again. At 80x24
    // rows 1 to 24 are shown and row 25, which never holds text, is left out.
    void setTerminalSize(TerminalSize size);
    // Blinking cells hide their character in the hidden phase; their background stays.
    void setBlinkPhase(console::BlinkPhase phase);
    [[nodiscard]] bool hasBlinkingCells() const { return blinkingCells_ > 0; }
    [[nodiscard]] console::BlinkPhase blinkPhase() const { return phase_; }
    // Sends whatever is waiting (a repaint, blink changes).
    void flush();
    // The bytes that hand the terminal back (blinking cells shown, colours reset, auto-wrap on,
    // cursor visible where the last output left it), returned for the caller to write. A later
    // start() takes the terminal over again.
    [[nodiscard]] std::string leave();
    // Where leave() puts the cursor, or nothing before the first output.
    [[nodiscard]] std::optional<std::pair<int, int>> leaveCursor() const;

  private:
    struct Shown {
        char32_t ch = 0;  // 0: unknown
        std::uint8_t foreground = 0;
        std::uint8_t background = 0;
    };
    struct Position {
        int row;
        int column;
        bool operator==(const Position&) const = default;
    };
    // What the terminal's current graphic rendition is known to be.
    struct Pen {
        bool clean = false;  // no attribute but our colours is in force
        std::optional<std::uint8_t> foreground;
        std::optional<std::uint8_t> background;
    };

    // The fewest rows the game plays in: all but row 25.
    static constexpr int fewestRows = console::textWindowRows;

    static constexpr std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * console::screenColumns + (column - 1));
    }
    void compose();
    void eraseAll();
    void showNotice();
    void paintCell(int row, int column, const Shown& look);
    void moveTo(int row, int column);
    void usePen(const Shown& look);
    [[nodiscard]] Shown lookOf(const console::Cell& cell) const;
    [[nodiscard]] bool canRewrite(int row, int from, int to) const;
    void markAllPending();
    [[nodiscard]] int shownRows() const { return std::min(terminalRows_, console::screenRows); }
    void writeOut();

    posix::ByteSink& sink_;
    console::ColourMode mode_;
    std::string_view notice_;
    std::array<console::Cell, static_cast<std::size_t>(console::screenRows* console::screenColumns)>
        model_{};
    std::array<Shown, static_cast<std::size_t>(console::screenRows* console::screenColumns)>
        shown_{};
    std::array<std::bitset<console::screenColumns>, console::screenRows> pending_{};
    std::optional<Position> cursor_;
    Pen pen_;
    std::optional<Position> modelCursor_;
    int terminalRows_ = console::screenRows;
    int terminalColumns_ = console::screenColumns;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    bool eraseFirst_ = false;
    bool modesWanted_ = false;
    console::BlinkPhase phase_ = console::BlinkPhase::shown;
    int blinkingCells_ = 0;
    std::string out_;
};

}  // namespace terminal
