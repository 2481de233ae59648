#pragma once

#include <chrono>

namespace console {

// Whether blinking cells currently show their character.
enum class BlinkPhase { shown, hidden };

// Blinking cells change phase this often, as a CGA adapter's blink does.
inline constexpr std::chrono::milliseconds blinkHalfPeriod{267};

}  // namespace console
