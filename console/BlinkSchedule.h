// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>

#include "console/BlinkPhase.h"
#include "console/Clock.h"

namespace console {

// When blinking cells show their character and when they hide it, for every realisation.
// Blinking runs while blinking cells exist: from the moment the first appears, they show for one
// phase, hide for the next, and so on; with none the phase is shown and no change is due. Free
// of threads and I/O: the realisation asks whenever it likes and waits for the change it is told.
class BlinkSchedule {
  public:
    // One phase of blinking cells shown or hidden: 16 frames of the VGA's 70 Hz, whose 8x16
    // cells the realisations draw (about 228.6 ms, and exactly 16 s for 70 phases).
    using Phase = std::chrono::duration<std::int64_t, std::ratio<16, 70>>;
    static constexpr Phase phaseLength{1};

    struct Now {
        BlinkPhase phase = BlinkPhase::shown;
        // When the phase changes next, on the clock; nothing while no cell blinks.
        std::optional<std::chrono::nanoseconds> nextChange;
    };

    explicit BlinkSchedule(const Clock& clock) : clock_(clock) {}

    // The phase now, for a screen on which some cell blinks (`blinking`) or none.
    [[nodiscard]] Now now(bool blinking);

  private:
    const Clock& clock_;
    std::optional<std::chrono::nanoseconds> start_;
};

}  // namespace console
