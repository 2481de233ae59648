// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct VTerm;
struct VTermScreen;

namespace e2e {

// A colour as the game numbers it: 0-15, or one of these.
inline constexpr int defaultColour = -1;  // the terminal's own default
inline constexpr int otherColour = -2;    // a colour outside the game's 16

struct ScreenCell {
    char32_t ch = U' ';  // the cell's first character; a space for an empty cell
    std::string text;    // UTF-8, " " for an empty cell
    int foreground = defaultColour;
    int background = defaultColour;
    bool blinkAttribute = false;
};

// A terminal emulator in memory (libvterm): bytes go in, cells, cursor and modes come out.
// Rows and columns count from 1, as the game counts them.
class VtermScreen {
  public:
    VtermScreen(int rows, int columns);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int columns);
    // Forgets everything shown, as a fresh terminal of the same size.
    void reset();

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int columns() const { return columns_; }
    [[nodiscard]] ScreenCell cell(int row, int column) const;
    // The row as UTF-8, trailing spaces removed.
    [[nodiscard]] std::string rowText(int row) const;
    // Characters `length` cells long from `column`, spaces kept.
    [[nodiscard]] std::string cellsText(int row, int column, int length) const;
    [[nodiscard]] std::pair<int, int> cursor() const;
    [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
    // The whole screen, one line per row, for failure messages.
    [[nodiscard]] std::string dump() const;

  private:
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_;
    int columns_;
    bool cursorVisible_ = true;
    std::string unfinished_;  // the first bytes of a character whose rest has not come yet
};

}  // namespace e2e
