#pragma once

#include <cstdint>

namespace tune {

// The one square-wave voice. Called by the player's clock at the tick where a sound entry
// begins; `tick` counts from the clock's start, so a voice can place the change exactly.
class Voice {
public:
    virtual ~Voice() = default;
    // Frequency in whole hertz, or 0 for silence.
    virtual void sound(std::uint64_t tick, int hertz) = 0;
};

class SilentVoice final : public Voice {
public:
    void sound(std::uint64_t /*tick*/, int /*hertz*/) override {}
};

}  // namespace tune
