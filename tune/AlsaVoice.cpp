// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/AlsaVoice.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "posix/MonotonicTime.h"
#include "posix/NamedThread.h"
#include "posix/SystemError.h"
#include "tune/SquareWave.h"

namespace tune {

namespace {

using posix::monotonicNow;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr int wantedRate = 48000;
constexpr WaveFormat waveFormat{wantedRate, 6000};
// How far ahead of the monotonic clock the stream is written; less than the latency, so that a
// change noted a little after its tick still lands on its own sample.
constexpr milliseconds writeAhead{12};
constexpr milliseconds wakeInterval{4};
constexpr unsigned bufferMicroseconds = 40000;
// Silence this long lets the stream stop, so that an idle game costs nothing.
constexpr milliseconds idleStop{150};
// A device that takes no frame for this long while it should is given up.
constexpr milliseconds stuckLimit{1000};
// How long the destructor waits for a device thread that may be stuck inside libasound.
constexpr milliseconds shutdownWait{300};
constexpr std::size_t maxPending = 4096;

// ALSA prints its own errors unless told otherwise; the game prints nothing.
extern "C" void quietAlsaErrors(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*err*/, const char* /*fmt*/, ...) {}

std::int64_t sampleAt(const TickTimeline& timeline, nanoseconds t) {
    return samplesIn(t - timeline.epoch, wantedRate);
}

// The PCM device, used by the device thread alone.
class PcmOutput {
  public:
    PcmOutput() = default;
    PcmOutput(const PcmOutput&) = delete;
    PcmOutput& operator=(const PcmOutput&) = delete;
    ~PcmOutput() { close(); }

    bool open() {
        if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return false;
        }
        // Mono if the device takes it, else two channels carrying the same wave.
        for (const unsigned channels : {1U, 2U}) {
            if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                   channels, wantedRate, 1, bufferMicroseconds) == 0) {
                channels_ = channels;
                break;
            }
        }
        snd_pcm_uframes_t buffer = 0;
        snd_pcm_uframes_t period = 0;
        if (channels_ == 0 || snd_pcm_get_params(pcm_, &buffer, &period) < 0 || !startAtOnce()) {
            close();
            return false;
        }
        bufferFrames_ = static_cast<std::int64_t>(buffer);
        return true;
    }

    void close() {
        if (pcm_ == nullptr) return;
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
    }

    [[nodiscard]] unsigned channels() const { return channels_; }
    [[nodiscard]] std::int64_t bufferFrames() const { return bufferFrames_; }

    // Frames the device takes now; negative: an ALSA error code.
    [[nodiscard]] std::int64_t avail() { return snd_pcm_avail_update(pcm_); }
    [[nodiscard]] std::int64_t write(const std::int16_t* frames, std::int64_t count) {
        return snd_pcm_writei(pcm_, frames, static_cast<snd_pcm_uframes_t>(count));
    }
    // After an underrun or a suspend; false if the device is gone.
    bool recover(std::int64_t error) {
        return snd_pcm_recover(pcm_, static_cast<int>(error), 1) == 0;
    }
    bool prepare() { return snd_pcm_prepare(pcm_) == 0; }
    void drop() { snd_pcm_drop(pcm_); }

  private:
    // Playback starts with the first frame written, not once the buffer is full.
    bool startAtOnce() {
        snd_pcm_sw_params_t* params = nullptr;
        if (snd_pcm_sw_params_malloc(&params) < 0) return false;
        const bool ok = snd_pcm_sw_params_current(pcm_, params) == 0 &&
                        snd_pcm_sw_params_set_start_threshold(pcm_, params, 1) == 0 &&
                        snd_pcm_sw_params(pcm_, params) == 0;
        snd_pcm_sw_params_free(params);
        return ok;
    }

    snd_pcm_t* pcm_ = nullptr;
    unsigned channels_ = 0;
    std::int64_t bufferFrames_ = 0;
};

}  // namespace

struct AlsaVoice::Channel {
    struct Change {
        nanoseconds at;  // monotonic time it is to be heard
        int hertz;
    };

    Channel(TickTimeline t, nanoseconds l) : timeline(t), latency(l) {}

    const TickTimeline timeline;
    const nanoseconds latency;
    std::atomic<DeviceState> state{DeviceState::unused};
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Change> pending;
    bool streaming = false;  // the device is being fed
    bool quit = false;
    bool finished = false;  // the device thread has let go of the device
};

namespace {

using Channel = AlsaVoice::Channel;

// Feeds the device from the channel's changes until told to quit or the device fails.
class StreamFeeder {
  public:
    StreamFeeder(Channel& channel, PcmOutput& pcm) : channel_(channel), pcm_(pcm) {}

    void run() {
        for (;;) {
            if (!takeChanges()) return;
            const nanoseconds now = monotonicNow();
            if (!streaming_ && !startStream(now)) return;
            if (!feed(now)) return;
            stopIfSilent();
        }
    }

  private:
    // Waits for work; false once told to quit.
    bool takeChanges() {
        std::unique_lock lock(channel_.mutex);
        if (streaming_) {
            channel_.wake.wait_for(lock, wakeInterval, [this] { return channel_.quit; });
        } else {
            // Stopped: only a sounding change starts the stream again.
            channel_.wake.wait(lock, [this] {
                return channel_.quit ||
                       std::any_of(channel_.pending.begin(), channel_.pending.end(),
                                   [](const Channel::Change& c) { return c.hertz != 0; });
            });
        }
        if (channel_.quit) return false;
        channel_.streaming = true;
        for (const Channel::Change& c : channel_.pending) {
            schedule_.push_back({sampleAt(channel_.timeline, c.at), c.hertz});
            lastChange_ = std::max(lastChange_, schedule_.back().sample);
        }
        channel_.pending.clear();
        return true;
    }

    bool startStream(nanoseconds now) {
        if (!pcm_.prepare()) return false;
        streaming_ = true;
        written_ = sampleAt(channel_.timeline, now);
        lastAccepted_ = now;
        return true;
    }

    // Writes the stream up to a little ahead of now; false if the device is lost or stuck.
    bool feed(nanoseconds now) {
        const std::int64_t nowSample = sampleAt(channel_.timeline, now);
        const std::int64_t head = nowSample + samplesIn(writeAhead, wantedRate);
        // Starved for longer than the buffer holds: what is past cannot be heard any more.
        written_ = std::max(written_, head - pcm_.bufferFrames());
        std::int64_t avail = pcm_.avail();
        if (avail < 0) {
            if (!pcm_.recover(avail)) return false;
            written_ = nowSample;  // the buffer ran dry: fill it again from now
            avail = pcm_.avail();
        }
        const std::int64_t want = std::min(head - written_, std::max<std::int64_t>(avail, 0));
        if (want > 0) {
            mono_.resize(static_cast<std::size_t>(want));
            const WaveState after = renderSquare(mono_, written_, schedule_, wave_, waveFormat);
            const unsigned channels = pcm_.channels();
            frames_.resize(mono_.size() * channels);
            for (std::size_t i = 0; i < frames_.size(); ++i) frames_[i] = mono_[i / channels];
            const std::int64_t taken = pcm_.write(frames_.data(), want);
            if (taken == want) {
                wave_ = after;
            } else if (taken > 0) {
                // Only part went in: carry on from where the device stopped taking.
                mono_.resize(static_cast<std::size_t>(taken));
                wave_ = renderSquare(mono_, written_, schedule_, wave_, waveFormat);
            } else if (taken < 0 && taken != -EAGAIN) {
                if (!pcm_.recover(taken)) return false;
                written_ = nowSample;  // an underrun: fill the buffer again from now
            }
            if (taken > 0) {
                written_ += taken;
                lastAccepted_ = now;
                std::erase_if(schedule_,
                              [this](const PitchChange& c) { return c.sample < written_; });
            }
        }
        return head <= written_ || now - lastAccepted_ <= stuckLimit;
    }

    void stopIfSilent() {
        if (wave_.hertz != 0 || !schedule_.empty() ||
            written_ <= lastChange_ + samplesIn(idleStop, wantedRate)) {
            return;
        }
        {
            const std::lock_guard lock(channel_.mutex);
            if (!channel_.pending.empty()) return;
            channel_.streaming = false;
        }
        streaming_ = false;
        pcm_.drop();
    }

    Channel& channel_;
    PcmOutput& pcm_;
    std::vector<PitchChange> schedule_;
    std::vector<std::int16_t> mono_;
    std::vector<std::int16_t> frames_;
    WaveState wave_;
    std::int64_t written_ = 0;  // the stream's next sample, on the monotonic timeline
    std::int64_t lastChange_ = 0;
    bool streaming_ = false;
    nanoseconds lastAccepted_{0};
};

void runDevice(const std::shared_ptr<Channel>& channel) {
    snd_lib_error_set_handler(quietAlsaErrors);
    {
        PcmOutput pcm;
        if (pcm.open()) {
            channel->state.store(AlsaVoice::DeviceState::open);
            StreamFeeder(*channel, pcm).run();
        }
    }
    channel->state.store(AlsaVoice::DeviceState::silent);
    const std::lock_guard lock(channel->mutex);
    channel->pending.clear();
    channel->finished = true;
    channel->wake.notify_all();
}

}  // namespace

AlsaVoice::AlsaVoice(TickTimeline timeline, milliseconds latency)
    : channel_(std::make_shared<Channel>(timeline, std::max(latency, 2 * writeAhead))) {}

void AlsaVoice::prepare() {
    std::call_once(started_, [this] {
        channel_->state.store(DeviceState::opening);
        // The thread owns a share of the channel, so that it may outlive a voice that stops
        // waiting for it.
        try {
            device_ = posix::startThread("the sound device", "korv-sound",
                                         [channel = channel_] { runDevice(channel); });
        } catch (const posix::SystemError&) {
            // No thread for the device is no device: the tune keeps its time in silence.
            const std::lock_guard lock(channel_->mutex);
            channel_->state.store(DeviceState::silent);
            channel_->finished = true;
        }
    });
}

AlsaVoice::~AlsaVoice() {
    if (channel_->state.load() == DeviceState::unused) return;
    bool finished = false;
    {
        std::unique_lock lock(channel_->mutex);
        channel_->quit = true;
        channel_->wake.notify_all();
        finished =
            channel_->wake.wait_for(lock, shutdownWait, [this] { return channel_->finished; });
    }
    // Past `finished` the thread only unlocks and returns, so the join is at once.
    if (!device_.joinable()) return;
    if (finished) {
        device_.join();
    } else {
        device_.detach();
    }
}

AlsaVoice::DeviceState AlsaVoice::deviceState() const {
    return channel_->state.load();
}

void AlsaVoice::sound(std::uint64_t tick, int hertz) {
    const DeviceState state = channel_->state.load();
    if (state == DeviceState::silent) return;
    // Silence needs no device; a note before prepare() still gets one, a little late.
    if (state == DeviceState::unused) {
        if (hertz == 0) return;
        prepare();
    }
    const std::lock_guard lock(channel_->mutex);
    // A stopped stream is silent already (the credits roll's rests never wake it).
    if (hertz == 0 && !channel_->streaming && channel_->pending.empty()) return;
    if (channel_->pending.size() >= maxPending) channel_->pending.pop_front();
    channel_->pending.push_back({channel_->timeline.timeOf(tick) + channel_->latency, hertz});
    if (hertz != 0) channel_->wake.notify_all();
}

}  // namespace tune
