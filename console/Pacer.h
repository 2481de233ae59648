// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>

namespace console {

// Short even pauses that keep a sweep visible on a fast terminal.
class Pacer {
  public:
    virtual ~Pacer() = default;
    virtual void pause(std::chrono::microseconds duration) = 0;
};

// Headless runs draw at full speed.
class NoPacer final : public Pacer {
  public:
    void pause(std::chrono::microseconds /*duration*/) override {}
};

}  // namespace console
