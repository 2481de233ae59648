// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>

#include "tune/Notation.h"
#include "tune/PlayerClock.h"
#include "tune/PlayerSettings.h"
#include "tune/SoundQueue.h"
#include "tune/Voice.h"

namespace tune {

// Plays one-letter music notation through one square-wave voice, and is the game's clock.
// Settings (tempo, length, octave, articulation) persist for the player's whole life.
// The game's flow calls playNotation; the clock calls tick(); a mutex keeps them apart.
class TunePlayer final : public TickHandler {
  public:
    TunePlayer(PlayerClock& clock, Voice& voice);
    // Stops the clock and silences the voice.
    ~TunePlayer() override;
    TunePlayer(const TunePlayer&) = delete;
    TunePlayer& operator=(const TunePlayer&) = delete;

    // Reads the text into the SoundQueue, starts playback if idle, and returns as soon as at
    // most one queued sound entry has not begun and the one playing is in its last tick.
    // Throws NotationError, before queuing anything, on malformed text.
    void playNotation(std::string_view text);

    // Waits until everything queued has played and the player is idle (for tools and the end
    // of a program that wants the tail heard; the game itself never waits for it).
    void waitUntilIdle();

    [[nodiscard]] PlayerSettings settings() const;

    // Told on the game's flow, before a text that lasts a second or more is queued: the game
    // stops there (a rest, the title tune), which a transcript of the screen takes as a wait.
    void onLongPause(std::function<void()> listener) { longPause_ = std::move(listener); }

    // The player has turned sounds on: the voice gets its device ready before the first note.
    void prepareVoice() { voice_.prepare(); }

    bool tick(std::uint64_t tick) override;
    [[nodiscard]] std::uint64_t quietTicks() const override;

  private:
    void startIfIdle();
    [[nodiscard]] bool mayReturn() const;

    PlayerClock& clock_;
    Voice& voice_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    PlayerSettings settings_;  // touched only by the game's flow
    std::function<void()> longPause_;
    SoundQueue queue_;
    std::uint32_t ticksLeft_ = 0;     // of the entry now playing; 0 when nothing plays
    bool running_ = false;            // the clock has been started and has not yet seen idle
    std::uint64_t ticksRun_ = 0;      // ticks performed in the player's life
    std::uint64_t returnableAt_ = 0;  // the last of them after which the return rule held
    std::uint64_t lastTick_ = 0;
};

}  // namespace tune
