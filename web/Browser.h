// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>
#include <functional>

#include "tune/TickTime.h"
#include "tune/Voice.h"
#include "web/PageHost.h"
#include "web/PageTime.h"

namespace web {

// The page's script as the game sees it: its canvas, timers, buttons, log and clock.
class Browser final : public PageHost, public PageTime {
  public:
    // Called before every yield: what is to be seen must be drawn before the browser shows it
    // (paintSoon).
    explicit Browser(std::function<void()> beforeYield) : beforeYield_(std::move(beforeYield)) {}

    [[nodiscard]] Milliseconds now() const override;
    void yieldUntil(Milliseconds until, Wake wake) override;

    void showFrame(std::span<const std::uint8_t> rgba, int top, int height) override;
    void redrawAt(Milliseconds when) override;
    void offerKeys(std::span<const OfferedKey> keys) override;
    void withdrawKeys() override;
    void logStory(std::span<const StoryLine> lines) override;

    // Asks for Page::redraw() at the browser's next animation frame.
    static void paintSoon();
    // The game is over: the page takes no more keys.
    static void gameEnded();
    // The player has turned sounds on: the page's audio starts, after the key that asked.
    static void prepareSound();

  private:
    std::function<void()> beforeYield_;
    Milliseconds blinkRequest_ = never;
};

// The square-wave voice on the page's audio: each change at its tick's time on the page clock,
// at the pitch a PC timer gives.
class BrowserVoice final : public tune::Voice {
  public:
    explicit BrowserVoice(tune::TickTimeline timeline) : timeline_(timeline) {}
    void sound(std::uint64_t tick, int hertz) override;
    void prepare() override { Browser::prepareSound(); }

  private:
    tune::TickTimeline timeline_;
};

}  // namespace web
