// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "console/FramePlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(FramePlacement, WholeScalesCentredInBlack) {
    struct Case {
        PixelSize window;
        FramePlacement expected;
    };
    const Case cases[] = {
        {{640, 400}, {1, 0, 0}},
        {{1280, 800}, {2, 0, 0}},
        {{1920, 1200}, {3, 0, 0}},
        {{1000, 700}, {1, 180, 150}},
        {{1920, 1080}, {2, 320, 140}},
        {{1279, 800}, {1, 319, 200}},
        {{3840, 2160}, {5, 320, 80}},
        // Too small for the frame: from the top-left corner, where the notice starts.
        {{639, 400}, {1, 0, 0}},
        {{640, 399}, {1, 0, 0}},
        {{600, 300}, {1, 0, 0}},
        {{0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeFrame(c.window), c.expected) << c.window.width << "x" << c.window.height;
    }
}

TEST(FramePlacement, TooSmallBelowTheFrameInEitherDirection) {
    struct Case {
        PixelSize window;
        bool tooSmall;
    };
    const Case cases[] = {
        {{640, 400}, false}, {{639, 400}, true}, {{640, 399}, true}, {{5000, 399}, true},
        {{639, 5000}, true}, {{0, 0}, true},     {{-1, 800}, true},  {{1920, 1200}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tooSmallForFrame(c.window), c.tooSmall)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(FramePlacement, OpensAtTheLargestScaleThatTakesAboutTwoThirdsOfTheScreen) {
    struct Case {
        PixelSize screen;
        PixelSize usable;  // without the desktop's panels
        int scale;
    };
    const Case cases[] = {
        {{3840, 2160}, {3840, 2160}, 4},  // 2560x1600
        {{3840, 2160}, {3840, 2112}, 4},
        {{3840, 2400}, {3840, 2400}, 4},
        {{5120, 2880}, {5120, 2880}, 5},
        {{2560, 1600}, {2560, 1600}, 3},  // exactly three quarters
        {{2560, 1440}, {2560, 1440}, 2},  // three times would take 83 % of its height
        {{1920, 1200}, {1920, 1200}, 2},
        {{1920, 1080}, {1920, 1080}, 2},
        {{1920, 1080}, {1920, 1053}, 2},  // a top bar
        {{1920, 1080}, {1920, 780}, 1},   // panels that leave no room for twice
        {{1366, 768}, {1366, 768}, 1},
        {{1280, 800}, {1280, 800}, 1},
        {{320, 200}, {320, 200}, 1},  // smaller than the frame: still once
        {{0, 0}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openingScale(c.screen, c.usable), c.scale)
            << c.screen.width << "x" << c.screen.height << " (" << c.usable.width << "x"
            << c.usable.height << " usable)";
    }
}

// A screen too small for the frame gets a window that fits it, which a window manager may make
// smaller still to fit its borders, rather than one that hangs off it with its bottom rows cut.
TEST(FramePlacement, OnAScreenSmallerThanTheFrameTheWindowFitsTheScreen) {
    struct Case {
        PixelSize screen;
        PixelSize usable;
        PixelSize opening;
        PixelSize smallest;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1053}, {1280, 800}, {640, 400}},
        {{1280, 800}, {1280, 800}, {640, 400}, {640, 400}},
        {{600, 380}, {600, 380}, {600, 380}, {300, 190}},
        {{800, 400}, {800, 370}, {640, 370}, {320, 185}},  // a panel takes what the frame needs
        {{0, 0}, {0, 0}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        const PixelSize opening = openingSize(c.screen, c.usable);
        EXPECT_EQ(opening.width, c.opening.width);
        EXPECT_EQ(opening.height, c.opening.height);
        const PixelSize smallest = smallestWindow(c.usable);
        EXPECT_EQ(smallest.width, c.smallest.width);
        EXPECT_EQ(smallest.height, c.smallest.height);
    }
}

}  // namespace
}  // namespace console
