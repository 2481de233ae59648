// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

#include "console/PaceSchedule.h"
#include "console/Pacer.h"
#include "web/PageClock.h"

namespace web {

// The sweeps' pauses on the page: the same even deadlines as the terminal's, each pause resting
// until its deadline (the tune's ticks run on the way). A deadline already past does not yield,
// so a sweep that a browser's timer clamp held back catches up instead of slowing down.
class PagePacer final : public console::Pacer {
  public:
    PagePacer(PageTime& time, PageClock& clock) : time_(time), clock_(clock) {}

    void pause(std::chrono::microseconds duration) override;

  private:
    PageTime& time_;
    PageClock& clock_;
    console::PaceSchedule schedule_;
};

}  // namespace web
