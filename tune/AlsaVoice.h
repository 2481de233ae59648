// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "tune/TickTime.h"
#include "tune/Voice.h"

namespace tune {

// The square-wave voice on the sound card, through libasound's "default" PCM (so PulseAudio and
// PipeWire systems play it too). Opening, writing and recovering all happen on the voice's own
// thread, which starts only when sound is first wanted (prepare(), or the first note), so a run
// with sounds off never touches the device; sound() only notes the change, so the game's flow
// never waits on the device.
//
// The tick clock is the master: a change at tick n is placed at the sample that falls a fixed
// latency after tick n's time on the monotonic clock, and the stream is written at the pace of
// that clock, not of the device. No device, no server, a device lost mid-run or one that
// accepts nothing: the voice falls silent for good and prints nothing.
class AlsaVoice final : public Voice {
  public:
    enum class DeviceState { unused, opening, open, silent };

    // From a tick to the moment it is heard, unless told otherwise. A longer latency only
    // tolerates a more heavily loaded machine; it never changes the timing between sounds.
    static constexpr std::chrono::milliseconds defaultLatency{20};

    explicit AlsaVoice(TickTimeline timeline, std::chrono::milliseconds latency = defaultLatency);
    // Drops whatever is still queued on the device (never drains) and closes it. The device
    // thread is joined when it lets go in time; one stuck inside libasound is left behind
    // rather than waited for.
    ~AlsaVoice() override;
    AlsaVoice(const AlsaVoice&) = delete;
    AlsaVoice& operator=(const AlsaVoice&) = delete;

    void sound(std::uint64_t tick, int hertz) override;
    // Starts the device thread, which opens the device; later calls do nothing.
    void prepare() override;

    [[nodiscard]] DeviceState deviceState() const;

    struct Channel;  // what the game's side and the device thread share

  private:
    std::shared_ptr<Channel> channel_;
    std::once_flag started_;
    std::thread device_;
};

}  // namespace tune
