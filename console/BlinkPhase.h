#pragma once

namespace console {

// Whether blinking cells currently show their character.
enum class BlinkPhase { shown, hidden };

}  // namespace console
