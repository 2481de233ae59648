#include "tune/TunePlayer.h"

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

    std::unique_lock lock(mutex_);
    for (const SoundEntry& entry : reading.entries) {
        while (queue_.full()) {
            startIfIdle();
            clock_.waitForTick(lock, changed_);
        }
        queue_.push(entry);
    }
    if (!reading.entries.empty()) startIfIdle();
    while (!mayReturn()) clock_.waitForTick(lock, changed_);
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
    if (ticksLeft_ > 0) --ticksLeft_;
    if (ticksLeft_ == 0) {
        if (queue_.empty()) {
            voice_.sound(tick, 0);
            running_ = false;
            changed_.notify_all();
            return false;
        }
        const SoundEntry entry = queue_.pop();
        ticksLeft_ = entry.ticks;
        voice_.sound(tick, entry.hertz);
    }
    changed_.notify_all();
    return true;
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
