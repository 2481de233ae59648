// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

#include "console/PaceSchedule.h"
#include "console/Pacer.h"

namespace posix {

// Sleeps to absolute deadlines on the monotonic clock.
class SleepPacer final : public console::Pacer {
  public:
    void pause(std::chrono::microseconds duration) override;

  private:
    console::PaceSchedule schedule_;
};

}  // namespace posix
