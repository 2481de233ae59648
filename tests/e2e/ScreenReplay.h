// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tests/e2e/VtermScreen.h"

namespace e2e {

// Plays a recording of a program's output back through a fresh terminal a few bytes at a time,
// to find the states its screen passed through, in order. For runs too fast to watch live, such
// as keys from a file.
class ScreenReplay {
  public:
    explicit ScreenReplay(std::string recording, int rows = 25, int columns = 80);

    // Plays on until `state` holds; false if the recording ends first.
    bool reach(const std::function<bool(const VtermScreen&)>& state);
    [[nodiscard]] const VtermScreen& screen() const { return screen_; }

  private:
    std::string recording_;
    std::size_t played_ = 0;
    VtermScreen screen_;
};

}  // namespace e2e
