// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/Page.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/Palette.h"

namespace web {

namespace {

// Keeps its own copy of the game's screen cells and turns those that look different into RGBA rows
// for the host. A present only copies dirty rows in and marks a change; a later flush compares
// them with the cells last shown, then paints and sends. Keys enter through press and leave
// through poll or wait, which also keep the host's offered keys in step with the screen.
constexpr std::size_t frameBytes =
    static_cast<std::size_t>(console::frameWidth * console::frameHeight) * 4;

// Rows and columns count from 1, so row 2, column 1 lands at index screenColumns.
std::size_t indexOf(int row, int column) {
    return static_cast<std::size_t>((row - 1) * console::screenColumns + column - 1);
}

}  // namespace

Page::Page(PageHost& host, PageTime& time, PageClock& clock)
    : host_(host),
      time_(time),
      clock_(clock),
      blinkClock_(time),
      blink_(blinkClock_),
      rgba_(frameBytes, 0) {}

void Page::present(console::Screen& screen) {
    screen_ = &screen;
    const std::uint32_t rows = screen.takeDirtyRows();
    for (int row = 1; row <= console::screenRows; ++row) {
        // Row 1 is bit 0: row 3 is tested with 1U << 2, which is 4.
        if ((rows & (1U << static_cast<unsigned>(row - 1))) == 0) continue;
        for (int column = 1; column <= console::screenColumns; ++column) {
            cells_[indexOf(row, column)] = screen.cell(row, column);
        }
    }
    blinkingCells_ = 0;
    for (const console::Cell& cell : cells_) blinkingCells_ += cell.blink ? 1 : 0;
    cellsChanged_ = true;
    // Makes the next wait read the screen's keys again, even while the earlier offer is live.
    waitSeen_ = false;
}

console::Key Page::poll() {
    if (const auto key = keys_.pop()) {
        taken();
        return *key;
    }
    atWait();
    return {};
}

console::Key Page::wait() {
    atWait();
    for (;;) {
        if (const auto key = keys_.pop()) {
            taken();
            return *key;
        }
        // Waking for a tick brings no key, so the loop runs the due ticks on this thread and
        // yields again.
        time_.yieldUntil(clock_.nextDeadline(), Wake::atTimeOrKey);
        clock_.runDue();
    }
}

bool Page::press(console::Key key) {
    return keys_.push(key);
}

void Page::atWait() {
    if ((waitSeen_ && offersLive_) || screen_ == nullptr) return;
    waitSeen_ = true;
    std::vector<OfferedKey> offered = offeredKeys(*screen_);
    // A new screen with the same keys sends nothing while they are live; once withdrawn, even an
    // equal list must be sent again.
    if (offered != offered_ || !offersLive_) {
        offered_ = std::move(offered);
        offersLive_ = true;
        host_.offerKeys(offered_);
    }
}

// A key a screen ignores changes no cell, so the same keys are offered again at the next wait;
// a key that starts a banner, a wipe or a slide leaves none live until then.
void Page::taken() {
    if (!offersLive_) return;
    offersLive_ = false;
    host_.withdrawKeys();
}

void Page::flush() {
    const console::BlinkSchedule::Now blink = blink_.now(blinkingCells_ > 0);
    const console::BlinkPhase phase = blink.phase;
    if (cellsChanged_ || phase != shownPhase_ || !framePainted_) {
        // Each run of changed rows goes to the canvas by itself, so a frame that moves two lines
        // far apart (the credits roll) sends those rows alone.
        int runTop = 0;
        // Goes one past the last row, which counts as unchanged, to close a run that reaches the
        // bottom. With rows 3, 4 and 9 changed, it shows 3 to 4, then 9 to 9.
        for (int row = 1; row <= console::screenRows + 1; ++row) {
            const bool changed = row <= console::screenRows && paintRow(row, phase);
            if (changed && runTop == 0) runTop = row;
            if (!changed && runTop != 0) {
                showRows(runTop, row - 1);
                runTop = 0;
            }
        }
        framePainted_ = true;
        cellsChanged_ = false;
        // Only after the loop, since paintRow compares against the old cells and phase.
        shownCells_ = cells_;
        shownPhase_ = phase;
    }
    host_.redrawAt(blink.nextChange ? millisecondsOf(*blink.nextChange) : never);
}

bool Page::paintRow(int row, console::BlinkPhase phase) {
    bool changed = false;
    for (int column = 1; column <= console::screenColumns; ++column) {
        const console::Cell& cell = cells_[indexOf(row, column)];
        if (framePainted_ && cell == shownCells_[indexOf(row, column)] &&
            !(cell.blink && phase != shownPhase_)) {
            continue;
        }
        console::paintCell(frame_, row, column, cell, phase);
        changed = true;
    }
    return changed;
}

void Page::showRows(int top, int bottom) {
    // Both rows are inclusive: rows 3 to 4 span pixel lines from 2 up to, but not including, 4
    // glyph heights.
    const int y0 = (top - 1) * console::glyphHeight;
    const int y1 = bottom * console::glyphHeight;
    const auto width = static_cast<std::size_t>(console::frameWidth);
    for (std::size_t i = static_cast<std::size_t>(y0) * width;
         i < static_cast<std::size_t>(y1) * width; ++i) {
        const console::Rgb& colour = console::cgaPalette[frame_.pixels[i]];
        rgba_[i * 4] = colour.red;
        rgba_[i * 4 + 1] = colour.green;
        rgba_[i * 4 + 2] = colour.blue;
        rgba_[i * 4 + 3] = 255;
    }
    host_.showFrame(rgba_, y0, y1 - y0);
}

}  // namespace web
