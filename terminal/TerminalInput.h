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
#include <utility>
#include <vector>

#include "console/KeyQueue.h"
#include "console/Keyboard.h"
#include "posix/FdWriter.h"
#include "posix/HeldStandardError.h"
#include "posix/SignalWatch.h"
#include "posix/WakePipe.h"
#include "terminal/KeyDecoder.h"
#include "terminal/KeyboardModeHandshake.h"
#include "terminal/TerminalPicture.h"
#include "terminal/TerminalSize.h"
#include "terminal/TtyModes.h"

namespace terminal {

// The terminal under whatever it shows: the keyboard, the terminal's settings, its signals and
// the restore on a crash, which the grid and the transcript each stand on. It owns one thread of
// its own, which reads and decodes the keyboard into the key queue as bytes arrive (so the time
// between them is real even while the game rests) and answers the terminal signals: an ending
// signal or a stop hands the terminal back first, a resize or a continue has the picture
// repainted. Everything written to the terminal goes out under one output lock.
//
// That thread must see every signal, so it never writes what a terminal that has stopped
// reading could hold up: a resize's or a continue's repaint and the keyboard mode's push are
// left to the game's thread (at its next drawing or look for a key), and the bytes that hand the
// terminal back go through a second descriptor that does not block, with a deadline, after which
// the settings are restored all the same.
//
// Standard input that is not a terminal is read by the game's thread, a byte per key, waiting.
//
// An output that is not a terminal and goes away (a pipe whose reader has gone, a write that
// fails for good) ends the game, since nobody sees it any more: the keyboard's settings are
// handed back, then a broken pipe ends it by SIGPIPE and anything else with status 1. A closed
// output ends it at once, before anything is taken over. A terminal that hangs up is ended by
// its SIGHUP instead.
class TerminalInput final : public console::Keyboard {
  public:
    enum class Picture {
        grid,  // the 80x25 cells in escape sequences
        text,  // no escape sequence at all: only what writeText is given
    };
    struct Options {
        int input = 0;
        int output = 1;
        Picture picture = Picture::grid;
    };

    // Takes the keyboard over: game settings, nothing written yet. blockTerminalSignals()
    // should have run before any thread was started. Throws SystemError, with every setting as
    // it was, when it cannot.
    explicit TerminalInput(Options options);
    ~TerminalInput() override;
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;

    // Starts the keyboard thread, which from then on asks `picture` (it must outlive finish()).
    // Throws SystemError, with the terminal handed back, when it cannot.
    void start(TerminalPicture& picture);

    console::Key poll() override;
    console::Key wait() override;
    [[nodiscard]] bool pollWouldWait() const override;

    // Told on the game's thread, at its next poll or wait, that the game was continued after a
    // stop (fg): a picture that is not drawn (the transcript) says where the player is again.
    void onContinued(std::function<void()> listener) { onContinued_ = std::move(listener); }

    // Every byte for the terminal goes through the sink with this lock held.
    [[nodiscard]] std::mutex& outputMutex() { return outputMutex_; }
    [[nodiscard]] posix::ByteSink& sink() { return outputSink_; }
    // The game's thread, with the output lock held: what the keyboard thread left to it done
    // (the keyboard mode pushed, the picture repainted or resized).
    void catchUp();
    // The picture has just begun to blink: its blink is asked for from now on.
    void blinkBegan() { wakeKeyboard_.notify(); }
    // With Picture::text: plain UTF-8 lines, each ending in a line feed, written at once.
    void writeText(std::string_view text);
    [[nodiscard]] std::optional<TerminalSize> terminalSize() const;

    // Hands the terminal back: the picture's leave, the cursor shown where the last output left
    // it, the settings exactly as before. Later calls do nothing.
    void finish();
    [[nodiscard]] bool finished() const { return finished_; }

  private:
    using Clock = std::chrono::steady_clock;

    // Every byte for the terminal. The game's thread waits for a terminal that is slow to take
    // them; the keyboard thread, which must see every signal, never does: what the terminal
    // does not take at once is left, nothing more is written there until the game's thread has
    // repainted the picture, and that repaint begins with CAN, which ends whatever sequence the
    // cut left open.
    class OutputSink final : public posix::ByteSink {
      public:
        explicit OutputSink(TerminalInput& input) : input_(input) {}
        void write(std::string_view bytes) override;

      private:
        TerminalInput& input_;
    };
    // Whether the caller got the output lock in time; without it the picture may be drawing.
    enum class OutputLock { held, missed };
    // Takes the output lock unless a drawing keeps it past a signal's patience.
    static OutputLock lockOutput(std::unique_lock<std::mutex>& lock);

    // TerminalInput.cpp: the game's side.
    // What hands the terminal back: the keyboard mode popped and the picture's leave.
    std::string handBackBytes();
    // Writes them, giving a terminal that does not read restorePatience.
    void writeHandBack();
    [[nodiscard]] int handBackOutput() const;
    void closeTwin();
    // Standard error given back, what was held shown: once the terminal is handed back.
    void releaseStandardError();
    // Leaves `wanted` to the game's thread, woken for it.
    void leaveToTheGame(std::atomic<bool>& wanted);
    void repaintIfWanted();
    void tellContinued();

    // TerminalKeyboard.cpp: the keyboard thread, and standard input that is not a terminal.
    void serviceLoop();
    // How soon a blink that found the output busy is tried again.
    static constexpr std::chrono::milliseconds blinkRetry{5};
    std::optional<Clock::time_point> blinkIfDue();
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

    int input_;
    int output_;
    Picture picture_;
    bool keyboardIsTerminal_;
    bool outputIsTerminal_;
    TtyModes modes_;
    // What libraries write to standard error while the game holds the terminal.
    posix::HeldStandardError heldErrors_;
    // The output again, non-blocking (posix::nonBlockingTwin), or -1: output_ is used instead.
    int restoreOutput_;
    // Guards the picture's drawing and the terminal's output; a signal waits for it only so long.
    std::mutex outputMutex_;
    posix::FdSink sink_;
    OutputSink outputSink_{*this};
    // Set by the keyboard thread when the terminal did not take all it wrote; cleared by the
    // game's thread as it writes the CAN.
    std::atomic<bool> outputCut_{false};
    std::atomic<std::thread::id> keyboardThread_;
    TerminalPicture* shown_ = nullptr;
    console::KeyQueue keys_;
    std::atomic<bool> inputEnded_{false};
    std::atomic<bool> repaintWanted_{false};
    std::atomic<bool> continued_{false};
    std::function<void()> onContinued_;
    std::atomic<bool> resizeWanted_{false};
    std::atomic<bool> keyboardModeWanted_{false};
    posix::WakePipe wakeGame_;
    // Wakes the keyboard thread to the picture's blink.
    posix::WakePipe wakeKeyboard_;
    // Watched by the keyboard thread, which answers the signals as it reads the keys.
    posix::SignalWatch signals_;
    std::thread thread_;
    KeyboardModeHandshake keyboardMode_;
    bool finished_ = false;
    // A failure that ends the game as a hang-up (the keyboard thread's, or the game's on keys
    // from a pipe), said once the terminal is handed back.
    std::string endingSaid_;
};

}  // namespace terminal
