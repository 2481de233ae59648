// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <chrono>
#include <optional>

namespace window {

// When the mouse pointer shows over the window. The game takes no mouse, and a pointer left over
// the picture only hides the letters under it: it shows for a while after it moves, and goes
// at once when the window turns fullscreen. Free of SDL: times are readings of the window's
// clock, passed in, so the rule is tested to the nanosecond.
class PointerSchedule {
  public:
    static constexpr std::chrono::seconds shownFor{3};

    struct Now {
        bool shown = false;
        // When it hides, on the clock; nothing while it is hidden until the next move.
        std::optional<std::chrono::nanoseconds> nextChange;
    };

    // The window opens under the pointer as if it had just moved there.
    explicit PointerSchedule(std::chrono::nanoseconds opened) : hideAt_(opened + shownFor) {}

    void moved(std::chrono::nanoseconds at) { hideAt_ = at + shownFor; }
    void fullscreenBegan() { hideAt_.reset(); }

    [[nodiscard]] Now now(std::chrono::nanoseconds now) const {
        if (!hideAt_ || now >= *hideAt_) return {};
        return {true, hideAt_};
    }

  private:
    std::optional<std::chrono::nanoseconds> hideAt_;
};

}  // namespace window
