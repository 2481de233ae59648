// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "web/Page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <ratio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/Palette.h"
#include "console/TextConsole.h"

namespace web {
namespace {

// The page's elements and time as a script: keys arrive at given times.
class ScriptedPage final : public PageHost, public PageTime {
  public:
    [[nodiscard]] Milliseconds now() const override { return now_; }
    void yieldUntil(Milliseconds until, Wake wake) override {
        if (page != nullptr) page->flush();
        if (wake == Wake::atTimeOrKey && !keys.empty() && keys.front().first <= until) {
            now_ = std::max(now_, keys.front().first);
            page->press(keys.front().second);
            keys.pop_front();
            return;
        }
        ASSERT_NE(until, never) << "waits for a key that never comes";
        now_ = std::max(now_, until);
    }
    void showFrame(std::span<const std::uint8_t> rgba, int top, int height) override {
        frames.push_back({top, height});
        lastFrame.assign(rgba.begin(), rgba.end());
    }
    void redrawAt(Milliseconds when) override { redrawRequest = when; }
    // Each offer as its labels ("offer 1: Peliin!", "offer" for none), each withdrawal.
    void offerKeys(std::span<const OfferedKey> offered) override {
        std::string event = "offer";
        for (const OfferedKey& key : offered) event += " " + key.label;
        offers.push_back(event);
    }
    void withdrawKeys() override { offers.emplace_back("withdraw"); }
    void logStory(std::span<const StoryLine> /*lines*/) override {}

    // Moves the clock without a flush or a yield, so the test itself decides when redraw runs.
    void advanceTo(Milliseconds t) { now_ = t; }
    [[nodiscard]] console::Rgb pixel(int x, int y) const {
        // Four bytes a pixel: (1, 0) starts at byte 4. A frame must have been shown first.
        const auto i = static_cast<std::size_t>(y * console::frameWidth + x) * 4;
        return {lastFrame[i], lastFrame[i + 1], lastFrame[i + 2]};
    }

    Page* page = nullptr;
    std::deque<std::pair<Milliseconds, console::Key>> keys;
    std::vector<std::pair<int, int>> frames;  // top and height of each frame shown
    std::vector<std::uint8_t> lastFrame;
    Milliseconds redrawRequest = -1;
    std::vector<std::string> offers;

  private:
    Milliseconds now_ = 500.0;
};

// The members are built in this order: the clock and the page take the host's time, so the host
// comes first. The host's pointer back is set last, once the page exists.
struct PageFixture : ::testing::Test {
    PageFixture() { host.page = &page; }
    ScriptedPage host;
    PageClock clock{host};
    Page page{host, host, clock};
    console::TextConsole console{page, page};
};

TEST_F(PageFixture, DrawsOnlyTheRowsThatChangedAndNothingWhenNothingDid) {
    page.flush();
    ASSERT_EQ(host.frames.size(), 1U);
    EXPECT_EQ(host.frames[0], (std::pair{0, 400}));  // the first frame is whole
    console.locate(3, 5);
    console.printInline("Hei");
    console.locate(4, 1);
    console.printInline("x");
    console.locate(20, 1);
    console.printInline("y");
    page.flush();
    ASSERT_EQ(host.frames.size(), 3U);  // rows 3 and 4 together, row 20 alone
    // Row 3 starts at pixel 2 * 16 = 32, and two rows are 32 high.
    EXPECT_EQ(host.frames[1], (std::pair{32, 32}));
    // Row 20 starts at 19 * 16 = 304.
    EXPECT_EQ(host.frames[2], (std::pair{304, 16}));
    console.locate(3, 5);
    // Cells are compared by value with those last shown, so printing the same text again gives no
    // frame.
    console.printInline("Hei");  // the same cells again
    page.flush();
    page.flush();
    EXPECT_EQ(host.frames.size(), 3U);
    EXPECT_EQ(host.redrawRequest, never);
}

TEST_F(PageFixture, BlinksAtTheHalfPeriodFromTheFirstBlinkingCell) {
    constexpr Milliseconds half =
        std::chrono::duration<double, std::milli>(console::BlinkSchedule::phaseLength).count();
    console.setColour(16 + 15, 1);  // blinking white on blue
    // A full block fills its cell, so pixel (0, 0) has the text colour in one phase and the
    // background in the other.
    console.printInline("\u2588");
    page.flush();
    const Milliseconds epoch = host.now();
    // At the phase's change, rounded up to the page clock's microseconds.
    EXPECT_NEAR(host.redrawRequest, epoch + half + 0.0005, 0.0005);
    EXPECT_EQ(host.pixel(0, 0), console::cgaPalette[15]);
    // A hundredth of a millisecond before the change the old phase must still stand.
    host.advanceTo(epoch + half - 0.01);
    page.redraw();
    EXPECT_EQ(host.pixel(0, 0), console::cgaPalette[15]);
    const std::size_t drawn = host.frames.size();
    // Going exactly to the requested time must be enough to reach the new phase; a request rounded
    // down could fall just short of it.
    host.advanceTo(host.redrawRequest);
    page.redraw();
    EXPECT_EQ(host.frames.size(), drawn + 1);
    EXPECT_EQ(host.pixel(0, 0), console::cgaPalette[1]);  // hidden: the background
    EXPECT_NEAR(host.redrawRequest, epoch + 2 * half + 0.0005, 0.0005);
    console.setColour(7, 0);
    // The cleared cells do not blink, so the count drops to zero and the request goes back to
    // `never`.
    console.clearScreen();
    page.flush();
    EXPECT_EQ(host.redrawRequest, never);
}

TEST_F(PageFixture, EveryPixelIsOneOfTheSixteenColours) {
    console.setColour(14, 4);
    console.printLine("Äänet: PÄÄLLÄ \u2584\u2580");
    page.flush();
    for (int y = 0; y < console::frameHeight; ++y) {
        for (int x = 0; x < console::frameWidth; ++x) {
            const console::Rgb rgb = host.pixel(x, y);
            ASSERT_NE(std::find(console::cgaPalette.begin(), console::cgaPalette.end(), rgb),
                      console::cgaPalette.end())
                << x << ',' << y;
        }
    }
}

// The screen's keys are live from a wait until a key is taken: a key the screen ignores gets
// the same keys offered again at the next wait, a key that leads to a pause without a wait (a
// banner, a wipe) leaves nothing live through it, and a screen that waits for any key offers
// no options.
TEST_F(PageFixture, KeysAreOfferedAtAWaitAndWithdrawnWhenOneIsTaken) {
    console.locate(5, 1);
    console.printLine("1: Peliin!");
    host.keys = {{600, console::Key::character(U'9')}, {700, console::Key::character(U'1')}};
    EXPECT_EQ(console.readKey(), console::Key::character(U'9'));
    EXPECT_EQ(console.readKey(), console::Key::character(U'1'));
    EXPECT_EQ(host.now(), 700);
    console.clearScreen();
    console.printLine("WELCOME");
    host.yieldUntil(900, Wake::atTime);  // the banner's pause
    EXPECT_EQ(console.pollKey(), console::Key{});
    EXPECT_EQ(console.pollKey(), console::Key{});
    EXPECT_EQ(host.offers, (std::vector<std::string>{"offer 1: Peliin!", "withdraw",
                                                     "offer 1: Peliin!", "withdraw", "offer"}));
}

TEST_F(PageFixture, KeysTypedAheadWaitInTheQueue) {
    EXPECT_TRUE(page.press(console::Key::character(U'a')));
    EXPECT_TRUE(page.press(console::Key::character(U'b')));
    EXPECT_EQ(console.pollKey(), console::Key::character(U'a'));
    // The key is already queued, so the wait returns without yielding; a yield would fail here, as
    // no keys are scripted.
    EXPECT_EQ(console.readKey(), console::Key::character(U'b'));
}

}  // namespace
}  // namespace web
