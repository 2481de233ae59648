// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <optional>

namespace console {

// Deadlines for even pauses: each pause ends one duration after the previous one ended, so the
// time spent drawing between pauses does not add to them. A caller that fell behind by more
// than a whole pause (a first pause, or one after a break) starts afresh with a full pause.
class PaceSchedule {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    TimePoint next(TimePoint now, std::chrono::microseconds duration) {
        const bool fresh = !deadline_ || *deadline_ + duration < now - duration;
        deadline_ = fresh ? now + duration : *deadline_ + duration;
        return *deadline_;
    }

  private:
    std::optional<TimePoint> deadline_;
};

}  // namespace console
