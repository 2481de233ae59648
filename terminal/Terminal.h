// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/BlinkSchedule.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/KeyQueue.h"
#include "console/Keyboard.h"
#include "console/Palette.h"
#include "posix/FdWriter.h"
#include "posix/SignalWatch.h"
#include "posix/WakePipe.h"
#include "terminal/KeyDecoder.h"
#include "terminal/KeyboardModeHandshake.h"
#include "terminal/Presenter.h"
#include "terminal/TtyModes.h"

namespace terminal {

// The real terminal as the console's display and keyboard. It owns one thread of its own, which
// reads and decodes the keyboard into the key queue as bytes arrive (so the time between them is
// real even while the game rests) and answers the terminal signals: an ending signal or a stop
// hands the terminal back first, a resize or a continue repaints from the presenter's copy of
// the model. Everything the presenter does happens under one output lock.
//
// Standard input that is not a terminal is read by the game's thread, a byte per key, waiting.
//
// An output that is not a terminal and goes away (a pipe whose reader has gone, a write that
// fails for good) ends the game, since nobody sees it any more: the keyboard's settings are
// handed back, then a broken pipe ends it by SIGPIPE and anything else with status 1. A closed
// output ends it at once, before anything is taken over. A terminal that hangs up is ended by
// its SIGHUP instead.
//
// With Picture::text nothing of the grid is drawn: the terminal is the game's keyboard, settings
// and signals as always, and the caller writes the story as plain lines through writeText.
class Terminal final : public console::Display, public console::Keyboard {
  public:
    enum class Picture {
        grid,  // the 80x25 cells through the presenter
        text,  // no escape sequence at all: only what writeText is given
    };
    struct Options {
        int input = 0;
        int output = 1;
        console::ColourMode colours = console::ColourMode::sixteen;
        Picture picture = Picture::grid;
    };

    // Takes the terminal over: game settings, cursor hidden, auto-wrap off; the screen as it is.
    // blockTerminalSignals() should have run before any thread was started. Throws
    // SystemError, with nothing drawn and every setting as it was, when it cannot. The blink
    // keeps time by `clock`, which must outlive the terminal.
    Terminal(Options options, const console::Clock& clock);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void present(console::Screen& screen) override;
    void cursorMoved(const console::Screen& screen) override;
    console::Key poll() override;
    console::Key wait() override;
    [[nodiscard]] bool pollWouldWait() const override;

    // Told on the game's thread, at its next poll or wait, that the game was continued after a
    // stop (fg): a picture that is not drawn (the transcript) says where the player is again.
    void onContinued(std::function<void()> listener) { onContinued_ = std::move(listener); }

    // With Picture::text: plain UTF-8 lines, each ending in a line feed, written at once.
    void writeText(std::string_view text);

    // Hands the terminal back: the screen as drawn, colours reset, the cursor shown where the
    // last output left it, the settings exactly as before. Later calls do nothing.
    void finish();

  private:
    using Clock = std::chrono::steady_clock;
    // Whether the caller got the output lock in time; without it the presenter may be in use.
    enum class OutputLock { held, missed };
    // Takes the output lock unless a drawing keeps it past a signal's patience.
    static OutputLock lockOutput(std::unique_lock<std::mutex>& lock);

    // A grid that is not shown still keeps its presenter, so every path stays the same.
    class DiscardSink final : public posix::ByteSink {
      public:
        void write(std::string_view /*bytes*/) override {}
    };

    // Terminal.cpp: the game's side.
    // What hands the terminal back: the keyboard mode popped and the presenter's leave.
    std::string handBackBytes();
    std::optional<std::chrono::nanoseconds> blinkIfDue();
    void repaintIfWanted();
    void tellContinued();
    void noteCursor();
    [[nodiscard]] std::optional<TerminalSize> terminalSize() const;

    // TerminalKeyboard.cpp: the keyboard thread, and standard input that is not a terminal.
    void serviceLoop();
    void readKeys(KeyDecoder& decoder, Clock::time_point& lastBytes, bool& reading);
    void answerReplies(const std::vector<TerminalReply>& replies);
    console::Key readByte();

    // TerminalSignals.cpp: what the signals do, and every way the terminal ends the game.
    void onSignal(int signal);
    void handBack(OutputLock lock);
    [[noreturn]] void endBySignal(int signal);
    [[noreturn]] void endWith(OutputLock lock, int signal);
    void suspend();
    void continuedAfterStop();
    void outputFailed(int error);
    [[noreturn]] void endWithoutOutput(int error);
    void repaint(OutputLock lock);

    int input_;
    int output_;
    Picture picture_;
    bool keyboardIsTerminal_;
    bool outputIsTerminal_;
    TtyModes modes_;
    // Guards presenter_ and the terminal's output; a signal waits for it only so long.
    std::mutex outputMutex_;
    posix::FdSink sink_;
    DiscardSink discard_;
    Presenter presenter_;
    console::KeyQueue keys_;
    std::atomic<bool> inputEnded_{false};
    std::atomic<bool> repaintWanted_{false};
    std::atomic<bool> continued_{false};
    std::function<void()> onContinued_;
    posix::WakePipe wakeGame_;
    // Watched by the keyboard thread, which answers the signals as it reads the keys.
    posix::SignalWatch signals_;
    std::thread thread_;
    KeyboardModeHandshake keyboardMode_;
    const console::Clock& clock_;
    console::BlinkSchedule blink_;
    bool finished_ = false;
};

}  // namespace terminal
