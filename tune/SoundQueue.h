// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstddef>

#include "tune/SoundEntry.h"

namespace tune {

// The fixed-size first-in, first-out queue of entries waiting to sound. Not locked: the player
// guards it, so that adding and taking off exclude each other.
class SoundQueue {
  public:
    static constexpr std::size_t capacity = 38;

    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] bool full() const { return size_ == capacity; }
    [[nodiscard]] std::size_t size() const { return size_; }
    // Sound entries waiting (gaps are not counted).
    [[nodiscard]] std::size_t soundsWaiting() const { return sounds_; }

    // Precondition: not full.
    void push(const SoundEntry& entry);
    // Precondition: not empty.
    SoundEntry pop();

  private:
    std::array<SoundEntry, capacity> entries_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::size_t sounds_ = 0;
};

}  // namespace tune
