// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "console/Keyboard.h"

namespace testkit {

// Keys from a pipe that has sent nothing yet, and then ends: every poll would wait for it.
class SilentPipe final : public console::Keyboard {
  public:
    console::Key poll() override { throw console::InputEnded(); }
    console::Key wait() override { throw console::InputEnded(); }
    [[nodiscard]] bool pollWouldWait() const override { return true; }
};

}  // namespace testkit
