// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/Colours.h"

namespace console {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
// Rows 1 to 24 scroll; row 25 lies outside the text window.
inline constexpr int textWindowRows = 24;
// The cursor column past the end of a row: the next character goes to the next row.
inline constexpr int pastEndColumn = screenColumns + 1;

// Whether a print ends with a line end (printLine) or leaves the cursor after the text.
enum class LineEnd { none, after };

struct Cell {
    char32_t ch = U' ';
    std::uint8_t foreground = colour::white;  // 0 to 15
    std::uint8_t background = colour::black;  // 0 to 7
    bool blink = false;

    constexpr bool operator==(const Cell&) const = default;
};

// The pure model of the 80x25 character screen: cells, cursor and current colours, with the
// printing, fit, line-end and scroll rules. It does no I/O; it records which rows changed so a
// presenter can send only those. Arguments are assumed valid (TextConsole checks them).
class Screen {
  public:
    Screen();

    void clear();
    void setForeground(int foreground) { foreground_ = foreground; }
    void setBackground(int background) { background_ = background; }
    void moveTo(int row, int column);
    void print(std::string_view utf8, LineEnd lineEnd);

    [[nodiscard]] const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    [[nodiscard]] int cursorRow() const { return cursorRow_; }
    [[nodiscard]] int cursorColumn() const { return cursorColumn_; }
    [[nodiscard]] int foreground() const { return foreground_; }  // 0 to 31
    [[nodiscard]] int background() const { return background_; }  // 0 to 15

    // Rows changed since the last takeDirtyRows(), bit r-1 for row r.
    [[nodiscard]] std::uint32_t dirtyRows() const { return dirtyRows_; }
    // Whether a clear came since the last takeDirtyRows(): a terminal then blanks beyond the grid.
    [[nodiscard]] bool wasCleared() const { return cleared_; }
    std::uint32_t takeDirtyRows() {
        const std::uint32_t rows = dirtyRows_;
        dirtyRows_ = 0;
        cleared_ = false;
        return rows;
    }

  private:
    static constexpr std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
    }
    [[nodiscard]] Cell blankCell() const;
    void lineEnd();
    void scrollTextWindow();
    void markDirty(int row) { dirtyRows_ |= 1U << static_cast<unsigned>(row - 1); }

    std::array<Cell, static_cast<std::size_t>(screenRows* screenColumns)> cells_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int foreground_ = colour::white;
    int background_ = colour::black;
    std::uint32_t dirtyRows_ = 0;
    bool cleared_ = false;
};

}  // namespace console
