// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/KeyQueue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace console {
namespace {

// Fills the ring to capacity, checks that one more push is refused without disturbing the queued
// keys, then frees one slot, reuses it and drains the queue to show that order holds across the
// wrap.
TEST(KeyQueue, KeepsOrderAndLosesOnlyWhatComesWhenFull) {
    KeyQueue queue;
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i) {
        ASSERT_TRUE(queue.push(Key::character(static_cast<char32_t>(U'0' + i))));
    }
    EXPECT_FALSE(queue.push(Key::character(U'x')));
    EXPECT_EQ(queue.pop(), Key::character(U'0'));
    EXPECT_TRUE(queue.push(Key::extended(72)));  // room again, and the ring wraps
    // Starts at 1 because the first character is already popped.
    for (std::size_t i = 1; i < KeyQueue::capacity; ++i) {
        EXPECT_EQ(queue.pop(), Key::character(static_cast<char32_t>(U'0' + i)));
    }
    EXPECT_EQ(queue.pop(), Key::extended(72));
    EXPECT_EQ(queue.pop(), std::nullopt);
}

}  // namespace
}  // namespace console
