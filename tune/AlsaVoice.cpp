#include "tune/AlsaVoice.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <optional>

#include "tune/MonotonicTime.h"
#include "tune/SquareWave.h"

namespace tune {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr int wantedRate = 48000;
// How far ahead of the monotonic clock the stream is written; less than the latency, so that a
// change noted a little after its tick still lands on its own sample.
constexpr milliseconds writeAhead{12};
constexpr milliseconds wakeInterval{4};
constexpr unsigned bufferMicroseconds = 40000;
// Silence this long lets the stream stop, so that an idle game costs nothing.
constexpr milliseconds idleStop{150};
// A device that takes no frame for this long while it should is given up.
constexpr milliseconds stuckLimit{1000};
constexpr std::size_t maxPending = 4096;

// ALSA prints its own errors unless told otherwise; the game prints nothing.
extern "C" void quietAlsaErrors(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*err*/, const char* /*fmt*/, ...) {}

// The PCM device, used by the voice's thread alone.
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

AlsaVoice::AlsaVoice(TickTimeline timeline) : timeline_(timeline), thread_([this] { run(); }) {}

AlsaVoice::~AlsaVoice() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AlsaVoice::sound(std::uint64_t tick, int hertz) {
    if (state_.load() == DeviceState::silent) return;
    const std::lock_guard lock(mutex_);
    // A stopped stream is silent already (the credits roll's rests never wake it).
    if (hertz == 0 && !streaming_ && pending_.empty()) return;
    if (pending_.size() >= maxPending) pending_.erase(pending_.begin());
    pending_.push_back({timeline_.timeOf(tick) + latency, hertz});
    if (hertz != 0) wake_.notify_all();
}

void AlsaVoice::run() {
    snd_lib_error_set_handler(quietAlsaErrors);
    PcmOutput pcm;
    if (!pcm.open()) {
        state_.store(DeviceState::silent);
        return;
    }
    state_.store(DeviceState::open);

    const WaveFormat format{wantedRate, 6000};
    const auto sampleAt = [&](nanoseconds t) { return samplesIn(t - timeline_.epoch, wantedRate); };
    std::vector<PitchChange> schedule;
    std::vector<std::int16_t> mono;
    std::vector<std::int16_t> frames;
    WaveState wave;
    std::int64_t written = 0;  // the stream's next sample, on the monotonic timeline
    std::int64_t lastChange = 0;
    bool streaming = false;
    nanoseconds lastAccepted{0};

    const auto giveUp = [&] {
        pcm.close();
        state_.store(DeviceState::silent);
        const std::lock_guard lock(mutex_);
        pending_.clear();
    };

    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (streaming) {
                wake_.wait_for(lock, wakeInterval, [this] { return quit_; });
            } else {
                // Stopped: only a sounding change starts the stream again.
                wake_.wait(lock, [this] {
                    return quit_ || std::any_of(pending_.begin(), pending_.end(),
                                                [](const Change& c) { return c.hertz != 0; });
                });
            }
            if (quit_) break;
            streaming_ = true;
            for (const Change& c : pending_) schedule.push_back({sampleAt(c.at), c.hertz});
            pending_.clear();
        }
        const nanoseconds now = monotonicNow();
        const std::int64_t nowSample = sampleAt(now);
        if (!streaming) {
            if (!pcm.prepare()) {
                giveUp();
                return;
            }
            streaming = true;
            written = nowSample;
            lastAccepted = now;
        }
        if (!schedule.empty()) lastChange = std::max(lastChange, schedule.back().sample);

        const std::int64_t head = nowSample + samplesIn(writeAhead, wantedRate);
        // Starved for longer than the buffer holds: what is past cannot be heard any more.
        written = std::max(written, head - pcm.bufferFrames());
        std::int64_t avail = pcm.avail();
        if (avail < 0) {
            if (!pcm.recover(avail)) {
                giveUp();
                return;
            }
            written = nowSample;  // the buffer ran dry: fill it again from now
            avail = pcm.avail();
        }
        const std::int64_t want = std::min(head - written, std::max<std::int64_t>(avail, 0));
        if (want > 0) {
            mono.resize(static_cast<std::size_t>(want));
            const WaveState after = renderSquare(mono, written, schedule, wave, format);
            frames.resize(mono.size() * pcm.channels());
            for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = mono[i / pcm.channels()];
            const std::int64_t taken = pcm.write(frames.data(), want);
            if (taken == want) {
                wave = after;
            } else if (taken > 0) {
                // Only part went in: carry on from where the device stopped taking.
                mono.resize(static_cast<std::size_t>(taken));
                wave = renderSquare(mono, written, schedule, wave, format);
            } else if (taken < 0 && taken != -EAGAIN) {
                if (!pcm.recover(taken)) {
                    giveUp();
                    return;
                }
                written = nowSample;  // an underrun: fill the buffer again from now
            }
            if (taken > 0) {
                written += taken;
                lastAccepted = now;
                std::erase_if(schedule, [&](const PitchChange& c) { return c.sample < written; });
            }
        }
        if (head > written && now - lastAccepted > stuckLimit) {
            giveUp();
            return;
        }
        if (wave.hertz == 0 && schedule.empty() &&
            written > lastChange + samplesIn(idleStop, wantedRate)) {
            const std::lock_guard lock(mutex_);
            if (pending_.empty()) {
                pcm.drop();
                streaming = false;
                streaming_ = false;
            }
        }
    }
}

}  // namespace tune
