// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <stdexcept>

#include "console/Key.h"

namespace console {

// Thrown when non-interactive input is exhausted: the program then ends with status 0.
class InputEnded : public std::runtime_error {
  public:
    InputEnded() : std::runtime_error("end of input") {}
};

// Where keys come from. Keys wait in a queue in the order they were typed.
class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // The next queued key, or an empty key when none waits. Input that is not a keyboard waits
    // for its next byte instead and never returns empty. Throws InputEnded at the end of input.
    virtual Key poll() = 0;
    // Blocks until a key arrives and returns it. Throws InputEnded at the end of input.
    virtual Key wait() = 0;
    // Whether poll() would wait now: input that is not a keyboard, its next byte not yet there.
    [[nodiscard]] virtual bool pollWouldWait() const { return false; }
};

}  // namespace console
