// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/BlinkSchedule.h"
#include "console/CellPainter.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/KeyQueue.h"
#include "console/Keyboard.h"
#include "web/PageClock.h"
#include "web/PageHost.h"
#include "web/ScreenOptions.h"

namespace web {

// The console on a web page: the cells painted by the cell painter onto the page's canvas, keys
// from the page's key events. The game runs on the page's one thread; nothing is drawn until
// the thread yields, so the frame is painted then (flush, at the browser's next animation
// frame), and only the rows where cells or the blink phase changed.
class Page final : public console::Display, public console::Keyboard {
  public:
    Page(PageHost& host, PageTime& time, PageClock& clock);

    void present(console::Screen& screen) override;
    console::Key poll() override;
    console::Key wait() override;

    // A key from the page (a key press or a button). False when the queue is full.
    bool press(console::Key key);

    // Paints what changed since the last flush and shows it.
    void flush();
    // Cells have changed since the last flush (or nothing was ever shown).
    [[nodiscard]] bool needsPaint() const { return cellsChanged_ || !framePainted_; }
    // The blink timer's call: flush at a new phase.
    void redraw() { flush(); }

  private:
    using Cells = std::array<console::Cell,
                             static_cast<std::size_t>(console::screenRows* console::screenColumns)>;
    // The page's time as the blink schedule reads it.
    class BlinkClock final : public console::Clock {
      public:
        explicit BlinkClock(const PageTime& time) : time_(time) {}
        [[nodiscard]] std::chrono::nanoseconds now() const override {
            return nanosecondsOf(time_.now());
        }

      private:
        const PageTime& time_;
    };

    // The game stops to wait: the page offers the screen's keys.
    void atWait();
    // The game has taken a key: the keys offered are stale until it waits again.
    void taken();
    // Paints the row's cells that look different now; false when none does.
    bool paintRow(int row, console::BlinkPhase phase);
    // Rows top to bottom of the frame, in RGBA, onto the canvas.
    void showRows(int top, int bottom);

    PageHost& host_;
    PageTime& time_;
    PageClock& clock_;
    BlinkClock blinkClock_;
    console::BlinkSchedule blink_;
    console::KeyQueue keys_;
    const console::Screen* screen_ = nullptr;

    Cells cells_{};
    Cells shownCells_{};
    bool cellsChanged_ = false;
    bool framePainted_ = false;
    console::BlinkPhase shownPhase_ = console::BlinkPhase::shown;
    int blinkingCells_ = 0;
    console::IndexedFrame frame_;
    std::vector<std::uint8_t> rgba_;

    bool waitSeen_ = false;  // the cells have not changed since the last wait
    bool offersLive_ = false;
    std::vector<OfferedKey> offered_;
};

}  // namespace web
