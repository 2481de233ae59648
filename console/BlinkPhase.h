#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace console {

// Whether blinking cells currently show their character.
enum class BlinkPhase { shown, hidden };

// The VGA's text mode draws 70 frames a second and turns blinking cells every 16th frame, about
// 228.571 ms; kept in the steady clock's own unit so that time points stay in it.
using VgaFrames = std::chrono::duration<std::int64_t, std::ratio<1, 70>>;
inline constexpr std::chrono::nanoseconds blinkHalfPeriod =
    std::chrono::round<std::chrono::nanoseconds>(VgaFrames{16});
static_assert(blinkHalfPeriod.count() == 228'571'429);

}  // namespace console
