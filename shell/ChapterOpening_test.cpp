// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/ChapterOpening.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Utf8.h"
#include "shell/ChapterTexts.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tune/RecordingVoice.h"
#include "tune/VirtualClock.h"

namespace shell {
namespace {

using console::Cell;
using console::Key;
using console::Screen;

// The moments of the opening, each known by the first change that shows it.
enum Stage : std::size_t { greeting, greenSweep, cardClear, blackClear, stageCount };

bool reached(Stage stage, const Screen& s) {
    switch (stage) {
        case greeting:
            return s.cell(10, 20).ch == U'W';
        case greenSweep:
            return s.cell(1, 1).foreground == 2;
        case cardClear:
            return s.cell(25, 80).background == 2;
        case blackClear:
            return s.cell(10, 53).background == 0;
        case stageCount:
            break;
    }
    return false;
}

// Keeps, for each stage, the screen as it stood just before the stage began and the tick it did.
class StageDisplay final : public console::Display {
  public:
    explicit StageDisplay(const tune::VirtualClock& clock) : clock_(clock) {}
    void present(Screen& screen) override {
        screen.takeDirtyRows();
        if (next_ < stageCount && reached(static_cast<Stage>(next_), screen)) {
            before_[next_] = previous_;
            ticks_[next_] = clock_.now();
            ++next_;
        }
        previous_ = screen;
    }
    // Watches for the stages of another opening.
    void rearm() { next_ = 0; }

    [[nodiscard]] bool allSeen() const { return next_ == stageCount; }
    [[nodiscard]] const Screen& before(Stage stage) const { return before_[stage]; }
    [[nodiscard]] std::uint64_t tick(Stage stage) const { return ticks_[stage]; }

  private:
    const tune::VirtualClock& clock_;
    Screen previous_;
    std::size_t next_ = 0;
    std::array<Screen, stageCount> before_{};
    std::array<std::uint64_t, stageCount> ticks_{};
};

class Opening : public ::testing::Test {
  protected:
    // Runs an opening with sounds off that a key typed at `keyTick` ends.
    void runSilentUntil(std::uint64_t keyTick) {
        keys.at(keyTick, Key::character(U'x'));
        runChapterOpening(services, SoundSetting::off);
    }
    [[nodiscard]] std::uint64_t bannerHold() const {
        return display.tick(greenSweep) - display.tick(greeting);
    }
    [[nodiscard]] std::vector<std::uint64_t> noteTicks() const {
        std::vector<std::uint64_t> ticks;
        for (const auto& change : voice.changes())
            if (change.hertz != 0) ticks.push_back(change.tick);
        return ticks;
    }

    tune::VirtualClock clock;
    tune::RecordingVoice voice;
    tune::TunePlayer player{clock, voice};
    testkit::ScriptedKeyboard keys{clock};
    StageDisplay display{clock};
    console::TextConsole console{display, keys};
    console::NoPacer pacer;
    Services services{console, player, pacer};
};

constexpr char32_t full = U'█';
constexpr char32_t lower = U'▄';
constexpr char32_t upper = U'▀';
const Cell untouched{};  // as the MainMenu leaves the screen: black

// Cells 1 to 79 of rows 1 to 23, where the sweeps draw.
bool swept(int row, int column) {
    return row <= 23 && column <= 79;
}

void expectCells(const Screen& screen, Cell (*expected)(int row, int column)) {
    for (int r = 1; r <= console::screenRows; ++r) {
        for (int c = 1; c <= console::screenColumns; ++c) {
            ASSERT_EQ(screen.cell(r, c), expected(r, c)) << "row " << r << ", column " << c;
        }
    }
}

TEST_F(Opening, BlueSweepAndBlackEdge) {
    runSilentUntil(5000);
    ASSERT_TRUE(display.allSeen());
    expectCells(display.before(greeting), [](int r, int c) {
        if (!swept(r, c)) return untouched;
        return Cell{full, static_cast<std::uint8_t>(c == 1 ? 0 : 1), 0, false};
    });
}

TEST_F(Opening, GreetingStandsOnTheBlueField) {
    runSilentUntil(5000);
    ASSERT_TRUE(display.allSeen());
    static const std::u32string greetingText = console::utf8Decode(texts::welcomeGreeting);
    expectCells(display.before(greenSweep), [](int r, int c) {
        if (r == 10 && c >= 20 && c <= 62)
            return Cell{greetingText[static_cast<std::size_t>(c - 20)], 14, 1, false};
        if (!swept(r, c)) return untouched;
        return Cell{full, static_cast<std::uint8_t>(c == 1 ? 0 : 1), 0, false};
    });
}

TEST_F(Opening, GreenSweepLeavesNothingOfTheBanner) {
    runSilentUntil(5000);
    ASSERT_TRUE(display.allSeen());
    const Screen& s = display.before(cardClear);
    for (int r = 1; r <= console::screenRows; ++r) {
        for (int c = 1; c <= console::screenColumns; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
            if (!swept(r, c)) {
                ASSERT_EQ(s.cell(r, c), untouched);
                continue;
            }
            // A full block shows only its foreground, whatever background it carries.
            ASSERT_EQ(s.cell(r, c).ch, full);
            ASSERT_EQ(s.cell(r, c).foreground, 2);
            ASSERT_FALSE(s.cell(r, c).blink);
        }
    }
}

// The card's block glyphs, column by column; every other cell of rows 8 to 12 is a space.
struct GlyphRun {
    int row;
    char32_t glyph;
    int first;
    int last;
};
constexpr GlyphRun cardGlyphs[] = {
    {8, lower, 21, 23},  {8, lower, 28, 30},  {8, lower, 36, 36},  {8, lower, 42, 42},
    {8, upper, 43, 43},  {8, full, 44, 44},

    {9, full, 20, 20},   {9, full, 24, 24},   {9, full, 27, 27},   {9, upper, 31, 31},
    {9, lower, 34, 34},  {9, upper, 35, 35},  {9, upper, 37, 37},  {9, lower, 38, 38},
    {9, full, 44, 44},   {9, lower, 49, 49},

    {10, full, 20, 20},  {10, full, 24, 24},  {10, upper, 27, 27}, {10, lower, 28, 30},
    {10, full, 34, 34},  {10, full, 38, 38},  {10, full, 44, 44},

    {11, full, 20, 20},  {11, full, 24, 24},  {11, full, 31, 31},  {11, full, 34, 34},
    {11, upper, 35, 37}, {11, full, 38, 38},  {11, full, 44, 44},  {11, upper, 49, 49},

    {12, upper, 20, 20}, {12, lower, 21, 23}, {12, upper, 24, 24}, {12, upper, 27, 27},
    {12, lower, 28, 30}, {12, upper, 31, 31}, {12, full, 34, 34},  {12, full, 38, 38},
    {12, lower, 42, 43}, {12, full, 44, 44},  {12, lower, 45, 46},
};

Cell cardCell(int row, int column) {
    constexpr std::u32string_view title = U"Ensimmäinen kaupunki";
    if (row == 10 && column >= 53 && column <= 72)
        return {title[static_cast<std::size_t>(column - 53)], 14, 2, false};
    for (const GlyphRun& run : cardGlyphs) {
        if (run.row == row && column >= run.first && column <= run.last)
            return {run.glyph, 0, 2, false};
    }
    return {U' ', 0, 2, false};
}

TEST_F(Opening, ChapterCardIsBlackBlockLettersOnGreenWithTheTitleInYellow) {
    runSilentUntil(5000);
    ASSERT_TRUE(display.allSeen());
    expectCells(display.before(blackClear), cardCell);
}

TEST_F(Opening, EndsOnABlackScreenInBlackOnBlack) {
    runSilentUntil(5000);
    const Screen& s = console.screen();
    expectCells(s, [](int, int) { return Cell{U' ', 0, 0, false}; });
    EXPECT_EQ(s.foreground(), 0);
    EXPECT_EQ(s.background(), 0);
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
}

// Counts the sweeps' pauses, telling those before the greeting from those after it.
class SweepPacer final : public console::Pacer {
  public:
    explicit SweepPacer(const console::TextConsole& console) : console_(console) {}
    void pause(std::chrono::microseconds duration) override {
        // The green sweep covers the greeting again, so once seen it counts as seen.
        greeted_ = greeted_ || console_.screen().cell(10, 20).ch == U'W';
        ++(greeted_ ? afterGreeting : beforeGreeting);
        total += duration;
    }
    int beforeGreeting = 0;
    int afterGreeting = 0;
    std::chrono::microseconds total{0};

  private:
    const console::TextConsole& console_;
    bool greeted_ = false;
};

TEST_F(Opening, SweepsArePacedOneColumnAtATime) {
    SweepPacer sweepPacer{console};
    Services paced{console, player, sweepPacer};
    keys.at(5000, Key::character(U'x'));
    runChapterOpening(paced, SoundSetting::off);
    EXPECT_EQ(sweepPacer.beforeGreeting, 79 + 1);  // the blue sweep and the black edge
    EXPECT_EQ(sweepPacer.afterGreeting, 79);       // the green sweep
    // Both sweeps together take under a third of a second beside the banner's 4 s hold.
    EXPECT_EQ(sweepPacer.total, std::chrono::microseconds(159 * 1800));
}

struct HoldCase {
    const char* name;
    bool openedBefore;
    SoundSetting before;
    std::uint64_t hold;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class BannerHold : public Opening, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BannerHold, GreetingStaysForTwoWholeRestsAtTheTempoInForce) {
    const HoldCase& c = GetParam();
    if (c.openedBefore) {
        keys.at(3000, Key::character(U'x'));  // ends the silent one; the tune needs none
        runChapterOpening(services, c.before);
        clock.advanceBy(500);  // the game is played and left with Esc
        display.rearm();
    }
    const std::uint64_t entry = clock.now();
    runSilentUntil(entry + 5000);
    ASSERT_TRUE(display.allSeen());
    EXPECT_EQ(display.tick(greeting), entry);
    EXPECT_EQ(bannerHold(), c.hold);
}

INSTANTIATE_TEST_SUITE_P(
    Games, BannerHold,
    ::testing::Values(HoldCase{"firstGame", false, SoundSetting::off, 2400},
                      HoldCase{"afterAGameWithSoundsOff", true, SoundSetting::off, 2400},
                      HoldCase{"afterTheTitleTune", true, SoundSetting::on, 1440}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Opening, WithSoundsOnTheTuneEndsTheCardWithoutAKey) {
    runChapterOpening(services, SoundSetting::on);
    ASSERT_TRUE(display.allSeen());
    const std::vector<std::uint64_t> notes = noteTicks();
    ASSERT_FALSE(notes.empty());
    // The tune starts once the banner's "p55" has run out behind the card.
    EXPECT_EQ(notes.front(), display.tick(cardClear) + 21 + 1);
    const std::uint64_t end = display.tick(blackClear);
    EXPECT_EQ(end, clock.now());
    clock.advanceBy(1000);  // the tune's silent end plays on while the office draws
    // The second call returns in the last tick of the final note's sounding part.
    const auto& changes = voice.changes();
    std::size_t last = changes.size();
    while (last > 0 && changes[last - 1].hertz == 0) --last;
    ASSERT_GT(last, 0U);
    ASSERT_LT(last, changes.size());
    EXPECT_EQ(end, changes[last].tick - 1);
    EXPECT_EQ(end - notes.front(), 4027U);
}

TEST_F(Opening, WithSoundsOnKeysTypedMeanwhileStayQueuedInOrder) {
    keys.at(100, Key::character(U'1'));   // during the banner
    keys.at(2410, Key::character(U'2'));  // while the tune plays
    keys.at(2500, console::escKey);
    runChapterOpening(services, SoundSetting::on);
    ASSERT_GT(clock.now(), 2500U);
    EXPECT_EQ(console.pollKey(), Key::character(U'1'));
    EXPECT_EQ(console.pollKey(), Key::character(U'2'));
    EXPECT_EQ(console.pollKey(), console::escKey);
    EXPECT_EQ(console.pollKey(), Key{});
}

struct SilentCase {
    const char* name;
    SoundSetting setting;
    std::uint64_t keyTick;
    std::uint64_t end;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentCard : public Opening, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentCard, WaitsForOneKeyAndTakesOnlyIt) {
    const SilentCase& c = GetParam();
    keys.at(c.keyTick, console::escKey);  // Esc starts the game like any other key
    keys.at(c.keyTick, Key::character(U'1'));
    runChapterOpening(services, c.setting);
    ASSERT_TRUE(display.allSeen());
    EXPECT_EQ(display.tick(blackClear), c.end);
    EXPECT_EQ(clock.now(), c.end);
    EXPECT_TRUE(noteTicks().empty());
    EXPECT_EQ(console.pollKey(), Key::character(U'1'));
    EXPECT_EQ(player.settings().tempo, 120);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SilentCard,
    ::testing::Values(SilentCase{"keyOnTheCard", SoundSetting::off, 5000, 5000},
                      // The card, drawn at 2400, is passed at once.
                      SilentCase{"keyDuringTheBanner", SoundSetting::off, 100, 2400},
                      SilentCase{"settingOutOfRange", static_cast<SoundSetting>(0), 5000, 5000}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ChapterTexts, LinesHaveTheirLengths) {
    EXPECT_EQ(console::utf8Length(texts::welcomeGreeting), 43U);  // columns 20 to 62
    EXPECT_EQ(console::utf8Length(texts::chapterTitle), 20U);     // columns 53 to 72
}

// The block letters make the Finnish card glyph for glyph as it has always been drawn.
TEST(ChapterCard, FinnishHeadingInBlockLetters) {
    constexpr std::array<std::string_view, 5> rows{
        "                    ▄▄▄    ▄▄▄     ▄     ▄▀█",
        "                   █   █  █   ▀  ▄▀ ▀▄     █    ▄",
        "                   █   █  ▀▄▄▄   █   █     █        Ensimmäinen kaupunki",
        "                   █   █      █  █▀▀▀█     █    ▀",
        "                   ▀▄▄▄▀  ▀▄▄▄▀  █   █   ▄▄█▄▄",
    };
    const ChapterCard card = chapterCard();
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(card.lines[i], rows[i]) << i;
    EXPECT_EQ(card.title, texts::chapterTitle);
    EXPECT_EQ(card.titleColumn, 53);
}

TEST(ChapterCard, AHeadingOfOtherLettersInTheSameStyle) {
    // The letters of "PART 1:", with three columns between the words as in "OSA 1:".
    constexpr std::array<std::string_view, 5> rows{
        "                   ▄▄▄▄     ▄    ▄▄▄▄   ▄▄▄▄▄   ▄▀█",
        "                   █   █  ▄▀ ▀▄  █   █    █       █    ▄",
        "                   █▄▄▄▀  █   █  █▄▄▄▀    █       █",
        "                   █      █▀▀▀█  █  ▀▄    █       █    ▀",
        "                   █      █   █  █   █    █     ▄▄█▄▄",
    };
    const BlockLines lines = blockLetters("PART 1:", 20);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(lines[i], rows[i]) << i;
    EXPECT_EQ(blockLettersEnd("PART 1:", 20), 56);
    EXPECT_TRUE(drawsEvery("PART 1:"));
    // A letter the font lacks is left out rather than drawn as something else.
    EXPECT_FALSE(drawsEvery("OSA 2:"));
    EXPECT_EQ(blockLetters("O2", 1)[1], "█   █");
}

}  // namespace
}  // namespace shell
