#pragma once

#include <chrono>

namespace tune {

// CLOCK_MONOTONIC: never the time of day, never set back.
[[nodiscard]] std::chrono::nanoseconds monotonicNow();
// Sleeps to an absolute CLOCK_MONOTONIC deadline (at once if it has passed).
void sleepUntil(std::chrono::nanoseconds deadline);

}  // namespace tune
