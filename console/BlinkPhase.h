// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

namespace console {

// Whether blinking cells currently show their character.
enum class BlinkPhase { shown, hidden };

}  // namespace console
