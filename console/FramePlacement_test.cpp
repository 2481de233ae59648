#include "console/FramePlacement.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(FramePlacement, WholeScalesCentredInBlack) {
    struct Case {
        int width, height;
        FramePlacement expected;
    };
    const Case cases[] = {
        {640, 400, {1, 0, 0}},      {1280, 800, {2, 0, 0}},      {1920, 1200, {3, 0, 0}},
        {1000, 700, {1, 180, 150}}, {1920, 1080, {2, 320, 140}}, {1279, 800, {1, 319, 200}},
        {600, 300, {1, -20, -50}},  // smaller than the frame: centred and cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeFrame(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST(FramePlacement, OpensAtTwiceUnlessTheDesktopIsSmaller) {
    EXPECT_EQ(openingScale(1920, 1080), 2);
    EXPECT_EQ(openingScale(3840, 2160), 2);
    EXPECT_EQ(openingScale(1280, 720), 1);
    EXPECT_EQ(openingScale(800, 600), 1);
    EXPECT_EQ(openingScale(320, 200), 1);
}

}  // namespace
}  // namespace console
