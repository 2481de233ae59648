// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/DisplayNames.h"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(DisplayNames, GiveSdlItsDriversXFirstAndTheLineItsNames) {
    struct Case {
        DisplayNames displays;
        const char* drivers;
        const char* described;
    };
    const Case cases[] = {
        {{"", "", ""}, "", ""},
        {{":1", "", ""}, "x11", "DISPLAY=:1"},
        {{"", "wayland-0", "/run/user/1000"}, "wayland", "WAYLAND_DISPLAY=wayland-0"},
        {{":1", "wayland-0", "/run/user/1000"},
         "x11,wayland",
         "DISPLAY=:1, WAYLAND_DISPLAY=wayland-0"},
        // No runtime folder: Wayland is not tried, and only X is left.
        {{":1", "wayland-0", ""}, "x11", "DISPLAY=:1, WAYLAND_DISPLAY=wayland-0"},
        {{"", "wayland-0", ""}, "", "WAYLAND_DISPLAY=wayland-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.displays.videoDrivers(), c.drivers) << c.described;
        EXPECT_EQ(c.displays.described(), c.described);
    }
}

}  // namespace
}  // namespace window
