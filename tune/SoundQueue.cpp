// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/SoundQueue.h"

#include <cassert>

namespace tune {

// Keeps waiting entries in a ring over a fixed array, oldest at head_, with the count of sounds
// adjusted on both push and pop.
void SoundQueue::push(const SoundEntry& entry) {
    assert(!full());
    // Wraps past the end: head_ 37 with size_ 2 writes slot 39 % 38 = 1.
    entries_[(head_ + size_) % capacity] = entry;
    ++size_;
    if (entry.kind == EntryKind::sound) ++sounds_;
}

SoundEntry SoundQueue::pop() {
    assert(!empty());
    const SoundEntry entry = entries_[head_];
    head_ = (head_ + 1) % capacity;
    --size_;
    if (entry.kind == EntryKind::sound) --sounds_;
    return entry;
}

}  // namespace tune
