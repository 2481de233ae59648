// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstdint>

namespace tune {

// The one square-wave voice. Called by the player's clock at the tick where an entry begins;
// `tick` is the clock's tick number, so a voice can place the change exactly in time.
// Must not block: it is called on the clock's thread with the player's lock held.
class Voice {
  public:
    virtual ~Voice() = default;
    // Frequency in whole hertz, or 0 for silence.
    virtual void sound(std::uint64_t tick, int hertz) = 0;
    // Sound may be asked for soon: a voice with a device to open opens it now, without waiting
    // for it, so that the first note is on time. Until then it touches no device at all.
    virtual void prepare() {}
};

class SilentVoice final : public Voice {
  public:
    void sound(std::uint64_t /*tick*/, int /*hertz*/) override {}
};

}  // namespace tune
