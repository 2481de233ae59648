#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "tune/TickTime.h"
#include "tune/Voice.h"

namespace tune {

// The square-wave voice on the sound card, through libasound's "default" PCM (so PulseAudio and
// PipeWire systems play it too). Opening, writing and recovering all happen on the voice's own
// thread; sound() only notes the change, so the game's flow never waits on the device.
//
// The tick clock is the master: a change at tick n is placed at the sample that falls a fixed
// latency after tick n's time on the monotonic clock, and the stream is written at the pace of
// that clock, not of the device. No device, no server, a device lost mid-run or one that
// accepts nothing: the voice falls silent for good and prints nothing.
class AlsaVoice final : public Voice {
  public:
    enum class DeviceState { opening, open, silent };

    explicit AlsaVoice(TickTimeline timeline);
    // Drops whatever is still queued on the device (never drains) and closes it.
    ~AlsaVoice() override;
    AlsaVoice(const AlsaVoice&) = delete;
    AlsaVoice& operator=(const AlsaVoice&) = delete;

    void sound(std::uint64_t tick, int hertz) override;

    [[nodiscard]] DeviceState deviceState() const { return state_.load(); }

    // From a tick to the moment it is heard.
    static constexpr std::chrono::milliseconds latency{20};

  private:
    struct Change {
        std::chrono::nanoseconds at;  // monotonic time it is to be heard
        int hertz;
    };

    void run();

    const TickTimeline timeline_;
    std::atomic<DeviceState> state_{DeviceState::opening};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Change> pending_;
    bool streaming_ = false;  // the device is being fed; set by the voice's thread
    bool quit_ = false;
    std::thread thread_;  // last, so that it starts on a fully built voice
};

}  // namespace tune
