// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <optional>

#include "console/Key.h"

namespace console {

// Keys typed while the game draws or rests, in order, shared between the thread that reads the
// keyboard and the game's thread. A key typed into a full queue is lost.
class KeyQueue {
  public:
    static constexpr std::size_t capacity = 64;

    // False when the queue was full and the key was lost.
    bool push(Key key) {
        const std::lock_guard lock(mutex_);
        if (size_ == capacity) return false;
        keys_[(head_ + size_) % capacity] = key;
        ++size_;
        return true;
    }

    std::optional<Key> pop() {
        const std::lock_guard lock(mutex_);
        if (size_ == 0) return std::nullopt;
        const Key key = keys_[head_];
        head_ = (head_ + 1) % capacity;
        --size_;
        return key;
    }

  private:
    std::mutex mutex_;
    std::array<Key, capacity> keys_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace console
