// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/Presenter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/ConsoleTexts.h"
#include "console/Utf8.h"
#include "terminal/CellWidth.h"

namespace terminal {

namespace {

constexpr std::string_view hideCursorNoWrap = "\x1b[?25l\x1b[?7l";
constexpr std::string_view resetEraseAll = "\x1b[0m\x1b[2J";

// Anything that may not take exactly one cell is shown as '?', so the model decides every
// position.
char32_t terminalGlyph(char32_t ch) {
    return oneCellWide(ch) ? ch : U'?';
}

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

// "ESC [ n X", with n left out where it is 1.
void appendCsi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) appendNumber(out, n);
    out.push_back(final);
}

void appendCup(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row != 1 || column != 1) appendNumber(out, row);
    if (column != 1) {
        out.push_back(';');
        appendNumber(out, column);
    }
    out.push_back('H');
}

enum class Layer { foreground, background };

// The SGR parameters of one colour: exact where the terminal takes 24-bit values, otherwise the
// ANSI colour of the same place in the terminal's own palette.
void appendColour(std::string& out, console::ColourMode mode, Layer layer, int number) {
    const bool fore = layer == Layer::foreground;
    if (mode == console::ColourMode::trueColour) {
        const console::Rgb rgb = console::cgaPalette[static_cast<std::size_t>(number)];
        out += fore ? "38;2;" : "48;2;";
        appendNumber(out, rgb.red);
        out.push_back(';');
        appendNumber(out, rgb.green);
        out.push_back(';');
        appendNumber(out, rgb.blue);
        return;
    }
    const int ansi = console::ansiIndex[static_cast<std::size_t>(number)];
    appendNumber(out, fore ? (ansi < 8 ? 30 + ansi : 90 + ansi - 8) : 40 + ansi);
}

}  // namespace

void Presenter::start(std::optional<TerminalSize> size) {
    if (size) {
        terminalRows_ = size->rows;
        terminalColumns_ = size->columns;
        tooSmall_ = size->rows < fewestRows || size->columns < console::screenColumns;
        noticeShown_ = false;
    }
    modesWanted_ = true;
    cursor_.reset();
    pen_ = Pen{};
    flush();
}

void Presenter::present(console::Screen& screen) {
    if (screen.wasCleared()) eraseFirst_ = true;
    const std::uint32_t rows = screen.takeDirtyRows();
    for (int r = 1; r <= console::screenRows; ++r) {
        if ((rows & (1U << static_cast<unsigned>(r - 1))) == 0) continue;
        for (int c = 1; c <= console::screenColumns; ++c) {
            const console::Cell& cell = screen.cell(r, c);
            console::Cell& mine = model_[index(r, c)];
            if (cell == mine) continue;
            blinkingCells_ += (cell.blink ? 1 : 0) - (mine.blink ? 1 : 0);
            mine = cell;
            pending_[static_cast<std::size_t>(r - 1)].set(static_cast<std::size_t>(c - 1));
        }
    }
    followCursor(screen);
    flush();
}

void Presenter::followCursor(const console::Screen& screen) {
    modelCursor_ = Position{screen.cursorRow(), screen.cursorColumn()};
}

void Presenter::invalidate() {
    eraseFirst_ = true;
    modesWanted_ = true;
    cursor_.reset();
    pen_ = Pen{};
}

void Presenter::setTerminalSize(TerminalSize size) {
    terminalRows_ = size.rows;
    terminalColumns_ = size.columns;
    // Any resize may have moved or reflowed what the terminal shows.
    if (size.rows < fewestRows || size.columns < console::screenColumns) {
        tooSmall_ = true;
        noticeShown_ = false;
    } else {
        tooSmall_ = false;
        invalidate();
    }
}

void Presenter::setBlinkPhase(console::BlinkPhase phase) {
    if (phase == phase_) return;
    phase_ = phase;
    if (blinkingCells_ == 0) return;
    for (int r = 1; r <= console::screenRows; ++r) {
        for (int c = 1; c <= console::screenColumns; ++c) {
            if (model_[index(r, c)].blink) {
                pending_[static_cast<std::size_t>(r - 1)].set(static_cast<std::size_t>(c - 1));
            }
        }
    }
}

void Presenter::flush() {
    compose();
    writeOut();
}

std::string Presenter::leave() {
    setBlinkPhase(console::BlinkPhase::shown);
    compose();
    out_ += "\x1b[0m\x1b[?7h";
    if (const auto at = leaveCursor()) appendCup(out_, at->first, at->second);
    out_ += "\x1b[?25h";
    cursor_.reset();
    pen_ = Pen{};
    return std::exchange(out_, {});
}

std::optional<std::pair<int, int>> Presenter::leaveCursor() const {
    if (tooSmall_) return std::pair{2, 1};  // below the notice
    if (!modelCursor_) return std::nullopt;
    const int row = std::min(modelCursor_->row, shownRows());
    // Past the end of a row the shell goes on at the start of the next one.
    if (modelCursor_->column == console::pastEndColumn) {
        if (row < terminalRows_) return std::pair{row + 1, 1};
        return std::pair{row, console::screenColumns};
    }
    return std::pair{row, modelCursor_->column};
}

void Presenter::compose() {
    if (modesWanted_) {
        out_ += hideCursorNoWrap;
        modesWanted_ = false;
    }
    if (tooSmall_) {
        if (!noticeShown_) showNotice();
        return;
    }
    if (eraseFirst_) eraseAll();
    for (int r = 1; r <= console::screenRows; ++r) {
        auto& rowPending = pending_[static_cast<std::size_t>(r - 1)];
        if (rowPending.none()) continue;
        // A row the terminal lacks waits for the repaint that comes with a larger one.
        if (r > shownRows()) {
            rowPending.reset();
            continue;
        }
        for (int c = 1; c <= console::screenColumns; ++c) {
            if (!rowPending.test(static_cast<std::size_t>(c - 1))) continue;
            const Shown look = lookOf(model_[index(r, c)]);
            const Shown& now = shown_[index(r, c)];
            const bool same = now.ch != 0 && now.ch == look.ch &&
                              now.background == look.background &&
                              (look.ch == U' ' || now.foreground == look.foreground);
            if (!same) paintCell(r, c, look);
        }
        rowPending.reset();
    }
}

// A clear also blanks what lies beyond the grid; the grid itself is then painted cell by cell,
// since terminals differ in which colour an erase leaves.
void Presenter::eraseAll() {
    out_ += resetEraseAll;
    pen_ = Pen{true, std::nullopt, std::nullopt};
    shown_.fill(Shown{});
    markAllPending();
    eraseFirst_ = false;
}

void Presenter::showNotice() {
    out_ += resetEraseAll;
    out_ += "\x1b[H";
    const std::u32string text = console::utf8Decode(notice_);
    const auto room = static_cast<std::size_t>(terminalColumns_ > 0 ? terminalColumns_ : 0);
    for (std::size_t i = 0; i < text.size() && i < room; ++i) console::utf8Append(out_, text[i]);
    noticeShown_ = true;
    pen_ = Pen{true, std::nullopt, std::nullopt};
    cursor_.reset();
    // Whatever the terminal shows now, the game's picture comes back only as a whole.
    shown_.fill(Shown{});
    markAllPending();
}

Presenter::Shown Presenter::lookOf(const console::Cell& cell) const {
    const char32_t ch =
        cell.blink && phase_ == console::BlinkPhase::hidden ? U' ' : terminalGlyph(cell.ch);
    return Shown{ch, cell.foreground, cell.background};
}

void Presenter::paintCell(int row, int column, const Shown& look) {
    moveTo(row, column);
    usePen(look);
    console::utf8Append(out_, look.ch);
    shown_[index(row, column)] =
        Shown{look.ch, pen_.foreground.value_or(look.foreground), look.background};
    // With auto-wrap off the cursor stays in column 80, but terminals disagree on the details.
    if (column < console::screenColumns) {
        cursor_ = Position{row, column + 1};
    } else {
        cursor_.reset();
    }
}

// Whether cells from..to-1 of a row can simply be written again with the current pen.
bool Presenter::canRewrite(int row, int from, int to) const {
    if (!pen_.clean || !pen_.background) return false;
    for (int c = from; c < to; ++c) {
        const Shown& cell = shown_[index(row, c)];
        if (cell.ch == 0 || cell.background != *pen_.background) return false;
        if (cell.ch != U' ' && cell.foreground != pen_.foreground) return false;
    }
    return true;
}

void Presenter::moveTo(int row, int column) {
    const Position target{row, column};
    if (cursor_ == target) return;
    std::string best;
    appendCup(best, row, column);
    if (cursor_) {
        const int dr = row - cursor_->row;
        const int dc = column - cursor_->column;
        std::string vertical;
        // Line feeds only ever go down towards a grid row, never from the terminal's last row.
        if (dr > 0) {
            std::string down;
            appendCsi(down, dr, 'B');
            vertical = dr < static_cast<int>(down.size())
                           ? std::string(static_cast<std::size_t>(dr), '\n')
                           : down;
        } else if (dr < 0) {
            appendCsi(vertical, -dr, 'A');
        }
        std::string horizontal;
        if (dc < 0) {
            std::string back;
            appendCsi(back, -dc, 'D');
            std::string fromStart = "\r";
            if (column > 1) appendCsi(fromStart, column - 1, 'C');
            horizontal = -dc < static_cast<int>(back.size())
                             ? std::string(static_cast<std::size_t>(-dc), '\b')
                             : back;
            if (fromStart.size() < horizontal.size()) horizontal = fromStart;
        } else if (dc > 0) {
            appendCsi(horizontal, dc, 'C');
            if (dr == 0 && dc < static_cast<int>(horizontal.size()) &&
                canRewrite(row, cursor_->column, column)) {
                std::string again;
                for (int c = cursor_->column; c < column; ++c) {
                    console::utf8Append(again, shown_[index(row, c)].ch);
                }
                if (again.size() < horizontal.size()) horizontal = again;
            }
        }
        if (horizontal.size() + vertical.size() < best.size()) best = horizontal + vertical;
    }
    out_ += best;
    cursor_ = target;
}

void Presenter::usePen(const Shown& look) {
    // An unknown rendition is reset first; the reset brings the terminal's default colours,
    // which are never used, so both colours are set with it. A space needs no foreground.
    const bool reset = !pen_.clean;
    const bool setForeground = reset || (look.ch != U' ' && pen_.foreground != look.foreground);
    const bool setBackground = reset || pen_.background != look.background;
    if (!setForeground && !setBackground) return;

    out_ += "\x1b[";
    if (reset) out_ += "0;";
    if (setForeground) appendColour(out_, mode_, Layer::foreground, look.foreground);
    if (setForeground && setBackground) out_.push_back(';');
    if (setBackground) appendColour(out_, mode_, Layer::background, look.background);
    out_.push_back('m');
    pen_.clean = true;
    if (setForeground) pen_.foreground = look.foreground;
    if (setBackground) pen_.background = look.background;
}

void Presenter::markAllPending() {
    for (auto& row : pending_) row.set();
}

void Presenter::writeOut() {
    if (out_.empty()) return;
    sink_.write(out_);
    out_.clear();
}

}  // namespace terminal
