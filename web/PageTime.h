// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <limits>

namespace web {

// Milliseconds on the page's monotonic clock (performance.now()).
using Milliseconds = double;
inline constexpr Milliseconds never = std::numeric_limits<double>::infinity();

// What may end a yield besides its time.
enum class Wake { atTime, atTimeOrKey };

// The browser's time as the page's one thread sees it: the game runs until it yields, and the
// page draws, takes keys and runs its timers only then.
class PageTime {
  public:
    virtual ~PageTime() = default;
    [[nodiscard]] virtual Milliseconds now() const = 0;
    // Hands the thread to the browser until `until` (never: no timer at all) or, with
    // Wake::atTimeOrKey, until a key arrives. It may return early; callers check again.
    virtual void yieldUntil(Milliseconds until, Wake wake) = 0;
};

}  // namespace web
