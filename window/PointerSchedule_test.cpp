// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/PointerSchedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace window {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// What happens to the pointer, in order, and what it must look like at a moment after it.
struct Step {
    // A look compares the schedule with the step's expectations; a move and fullscreen only change
    // its state.
    enum class What { look, move, fullscreen } what;
    nanoseconds at;
    bool shown = false;
    std::optional<nanoseconds> nextChange;
};

using What = Step::What;

// Without nextChange the pointer is expected hidden for good, until another move.
Step look(nanoseconds at, bool shown, std::optional<nanoseconds> nextChange = std::nullopt) {
    return {What::look, at, shown, nextChange};
}
Step moveAt(nanoseconds at) {
    return {What::move, at, false, std::nullopt};
}
// fullscreenBegan() takes no time, so the zero here is never read.
Step fullscreen() {
    return {What::fullscreen, {}, false, std::nullopt};
}

// The steps of a case act in order on one schedule, so each look sees the effect of the steps
// before it.
TEST(PointerSchedule, ShowsForThreeSecondsAfterEachMoveAndGoesAtOnceInFullscreen) {
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    // Opened at 10 s, the pointer hides at 10 + 3 = 13 s. That moment itself counts as hidden, so
    // the last nanosecond it shows is 13s - 1ns. A move sets the hiding time anew and adds nothing
    // to the old one: moved at 12 s, it hides at 15 s, not at 16 s.
    const nanoseconds opened = 10s;
    const std::vector<Case> cases = {
        {"shown as the window opens, hidden three seconds later",
         {look(10s, true, 13s), look(13s - 1ns, true, 13s), look(13s, false), look(60s, false)}},
        {"each move shows it for three seconds more",
         {moveAt(12s), look(14s, true, 15s), look(15s, false), moveAt(20s), look(20s, true, 23s)}},
        {"fullscreen hides it at once; a move there shows it again for a while",
         {fullscreen(), look(11s, false), moveAt(12s), look(12s, true, 15s), look(15s, false)}},
        {"fullscreen while it is hidden keeps it hidden",
         {look(14s, false), fullscreen(), look(14s, false)}},
    };
    for (const Case& c : cases) {
        // A new schedule for each case, so no hiding time carries over from the case before.
        PointerSchedule pointer(opened);
        for (const Step& step : c.steps) {
            switch (step.what) {
                case What::move:
                    pointer.moved(step.at);
                    break;
                case What::fullscreen:
                    pointer.fullscreenBegan();
                    break;
                case What::look: {
                    const PointerSchedule::Now now = pointer.now(step.at);
                    EXPECT_EQ(now.shown, step.shown) << c.name << ", at " << step.at.count();
                    EXPECT_EQ(now.nextChange, step.nextChange)
                        << c.name << ", at " << step.at.count();
                    break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace window
