// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/TunePlayer.h"
#include <cstdint>
#include <mutex>
#include <string_view>

#include "tune/TickTime.h"

namespace tune {

TunePlayer::TunePlayer(PlayerClock& clock, Voice& voice) : clock_(clock), voice_(voice) {}

TunePlayer::~TunePlayer() {
    clock_.stop();
    const std::lock_guard lock(mutex_);
    voice_.sound(lastTick_, 0);
}

void TunePlayer::playNotation(std::string_view text) {
    const Reading reading = readNotation(text, settings_);
    settings_ = reading.settings;
    if (longPause_) {
        std::uint64_t ticks = 0;
        for (const SoundEntry& entry : reading.entries) ticks += entry.ticks;
        if (static_cast<double>(ticks) >= ticksPerSecond) longPause_();
    }

    std::unique_lock lock(mutex_);
    for (const SoundEntry& entry : reading.entries) {
        while (queue_.full()) {
            startIfIdle();
            clock_.waitForTick(lock, changed_);
        }
        queue_.push(entry);
    }
    if (!reading.entries.empty()) startIfIdle();
    // The return condition may hold for one tick only (1.7 ms); a waiter that wakes late must
    // still see that it held, or it would sit out a whole further rest.
    const std::uint64_t since = ticksRun_;
    while (!mayReturn() && returnableAt_ <= since) clock_.waitForTick(lock, changed_);
}

void TunePlayer::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    while (running_) clock_.waitForTick(lock, changed_);
}

PlayerSettings TunePlayer::settings() const {
    return settings_;
}

bool TunePlayer::tick(std::uint64_t tick) {
    const std::lock_guard lock(mutex_);
    lastTick_ = tick;
    ++ticksRun_;
    if (ticksLeft_ > 0) --ticksLeft_;
    bool changed = false;  // something a waiter waits for: room, the return rule, idle
    if (ticksLeft_ == 0) {
        changed = true;
        if (queue_.empty()) {
            voice_.sound(tick, 0);
            running_ = false;
        } else {
            const SoundEntry entry = queue_.pop();
            ticksLeft_ = entry.ticks;
            voice_.sound(tick, entry.hertz);
        }
    }
    if (mayReturn()) {
        returnableAt_ = ticksRun_;
        changed = true;
    }
    // Most ticks only count down; waking the game's thread for them would cost a switch each.
    if (changed) changed_.notify_all();
    return running_;
}

std::uint64_t TunePlayer::quietTicks() const {
    // Waiters can only be woken when the entry reaches its last tick or runs out; until it is
    // down to 2 left, a tick changes nothing but the count.
    const std::lock_guard lock(mutex_);
    return ticksLeft_ > 2 ? ticksLeft_ - 2 : 0;
}

void TunePlayer::startIfIdle() {
    if (running_) return;
    running_ = true;
    clock_.start(*this);
}

bool TunePlayer::mayReturn() const {
    return queue_.soundsWaiting() <= 1 && ticksLeft_ <= 1;
}

}  // namespace tune
