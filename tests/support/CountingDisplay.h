// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Display.h"

namespace testkit {

// Counts how often the console showed a change: "nothing is redrawn" means no new presents.
class CountingDisplay final : public console::Display {
  public:
    void present(console::Screen& screen) override {
        screen.takeDirtyRows();
        ++presents_;
    }
    [[nodiscard]] int presents() const { return presents_; }

  private:
    int presents_ = 0;
};

}  // namespace testkit
