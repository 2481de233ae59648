// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "frame/Wipe.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/QueuedKeyboard.h"
#include "tests/support/ScreenText.h"

namespace frame {
namespace {

using testkit::rowText;

// Checks the wipe step by step from a record of every presented screen and every pause.
// RecordingDisplay compares each screen with the one before it, and RecordingPacer reads the
// length of that record, which ties pauses to painted cells. The fixture draws an old screen and
// then clears the record, so the first entry belongs to wipeScreen. The tests hold the record
// against an order written out separately from the wipe's own code, and check the rows that must
// survive.
constexpr char32_t fullBlock = U'█';

struct Painted {
    int row;
    int column;
    int foreground;
};

// Every cell of the wipe in painting order: the three passes written out plainly.
std::vector<Painted> expectedOrder() {
    // 79 * 23 = 1817 blue cells, 23 black ones in column 1 and 80 * 23 = 1840 black ones make 3680
    // entries.
    std::vector<Painted> order;
    for (int column = 1; column <= 79; ++column)
        for (int row = 1; row <= 23; ++row) order.push_back({row, column, 1});
    // Column 1 turns black here and is painted again by the last pass, so those 23 later steps
    // change no cell.
    for (int row = 1; row <= 23; ++row) order.push_back({row, 1, 0});
    for (int column = 1; column <= 80; ++column)
        for (int row = 1; row <= 23; ++row) order.push_back({row, column, 0});
    return order;
}

// Keeps every presented screen's changes: which rows were marked and which cells differ from
// the screen presented before.
class RecordingDisplay final : public console::Display {
  public:
    struct Change {
        std::uint32_t dirtyRows;
        std::vector<std::pair<int, int>> changedCells;
        console::Screen after;
    };

    void present(console::Screen& screen) override {
        // Braced initialisers run left to right, so the row marks are taken before the screen is
        // copied. They are taken at every present, as the order test expects each step to show its
        // own row alone.
        Change change{screen.takeDirtyRows(), {}, screen};
        for (int row = 1; row <= console::screenRows; ++row) {
            for (int column = 1; column <= console::screenColumns; ++column) {
                if (!(screen.cell(row, column) == last_.cell(row, column)))
                    change.changedCells.emplace_back(row, column);
            }
        }
        // Updated only after the comparison; earlier, no cell would ever differ.
        last_ = screen;
        changes.push_back(std::move(change));
    }
    // Keeps last_, so the wipe's first step is still compared with the screen drawn before it.
    void forget() { changes.clear(); }

    std::vector<Change> changes;

  private:
    console::Screen last_;
};

// Notes each pause and how many cells had been presented by then.
class RecordingPacer final : public console::Pacer {
  public:
    explicit RecordingPacer(const RecordingDisplay& display) : display_(display) {}
    void pause(std::chrono::microseconds duration) override {
        // The size is read at the moment of the pause, so it counts the cells presented up to
        // then.
        pauses.push_back({duration, display_.changes.size()});
    }
    struct Pause {
        std::chrono::microseconds duration;
        std::size_t presentsSoFar;
    };
    std::vector<Pause> pauses;

  private:
    // A reference, so the display must outlive the pacer; the fixture declares the display first
    // for that reason.
    const RecordingDisplay& display_;
};

class WipeTest : public ::testing::Test {
  protected:
    // The previous screen: white on green text everywhere, different from any wipe cell.
    void drawPreviousScreen(int background) {
        console_.setColour(7, background);
        console_.clearScreen();
        for (int row = 1; row <= 24; ++row) console_.printInline(std::string(80, 'a'));
        console_.locate(25, 1);
        console_.printInline("status line");
        display_.forget();
    }

    RecordingDisplay display_;
    RecordingPacer pacer_{display_};
    console::QueuedKeyboard keyboard_;
    console::TextConsole console_{display_, keyboard_};
};

TEST_F(WipeTest, PaintsEveryCellInOrderEachOnItsOwn) {
    drawPreviousScreen(2);
    wipeScreen(console_, pacer_);

    const std::vector<Painted> order = expectedOrder();
    // One present for each printed cell, with none added by setColour or locate. The ASSERT also
    // stops the test before the loop could index past a shorter record.
    ASSERT_EQ(display_.changes.size(), 3680U);
    for (std::size_t step = 0; step < order.size(); ++step) {
        const Painted& p = order[step];
        const RecordingDisplay::Change& change = display_.changes[step];
        SCOPED_TRACE("step " + std::to_string(step));
        // One row marked: the print's own row; a scroll would mark the whole text window.
        ASSERT_EQ(change.dirtyRows, 1U << static_cast<unsigned>(p.row - 1));
        const console::Cell& cell = change.after.cell(p.row, p.column);
        ASSERT_EQ(cell.ch, fullBlock);
        ASSERT_EQ(cell.foreground, p.foreground);
        // Repainting black over black changes nothing; otherwise exactly that cell changes.
        for (const auto& [row, column] : change.changedCells) {
            ASSERT_EQ(row, p.row);
            ASSERT_EQ(column, p.column);
        }
    }
}

TEST_F(WipeTest, ColumnEightyKeepsItsContentUnderTheBlueCurtain) {
    drawPreviousScreen(2);
    wipeScreen(console_, pacer_);
    // Step 79 * 23 - 1 = 1816, counted from 0, is the last blue cell: row 23, column 79.
    const console::Screen& endOfBluePass = display_.changes[79 * 23 - 1].after;
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(endOfBluePass.cell(row, 80).ch, U'a');
        EXPECT_EQ(endOfBluePass.cell(row, 79).foreground, 1);
    }
}

TEST_F(WipeTest, StartedOnGreenEndsBlackWithRowsTwentyFourAndFiveUntouched) {
    drawPreviousScreen(2);
    // Copied before the wipe, since the console's own screen is about to change.
    const console::Screen before = console_.screen();
    wipeScreen(console_, pacer_);
    const console::Screen& screen = console_.screen();
    for (int row = 1; row <= 23; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.cell(row, column).ch, fullBlock) << row << "," << column;
            ASSERT_EQ(screen.cell(row, column).foreground, 0) << row << "," << column;
        }
    }
    for (int row = 24; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(screen.cell(row, column), before.cell(row, column)) << row << "," << column;
    }
    EXPECT_EQ(rowText(screen, 25), "status line");
    EXPECT_EQ(screen.foreground(), 0);
    EXPECT_EQ(screen.background(), 2);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(WipeTest, PausesEvenlyOncePerFinishedColumn) {
    drawPreviousScreen(0);
    wipeScreen(console_, pacer_);
    // One pause for each column of the three passes: 79 + 1 + 80 = 160.
    ASSERT_EQ(pacer_.pauses.size(), 160U);
    std::chrono::microseconds total{0};
    for (std::size_t i = 0; i < pacer_.pauses.size(); ++i) {
        // Compared with the first pause instead of a fixed length, so the speed may be tuned as
        // long as the total stays within the limits below.
        EXPECT_EQ(pacer_.pauses[i].duration, pacer_.pauses[0].duration);
        // The pause follows the column's last cell: pause 0 comes after 23 presents, pause 159
        // after 160 * 23 = 3680.
        EXPECT_EQ(pacer_.pauses[i].presentsSoFar, (i + 1) * 23) << "pause " << i;
        total += pacer_.pauses[i].duration;
    }
    // At 1800 microseconds a column the total is 160 * 1.8 = 288 ms, inside the 250 to 330 ms
    // allowed.
    EXPECT_GE(total, std::chrono::milliseconds(250));
    EXPECT_LE(total, std::chrono::milliseconds(330));
}

}  // namespace
}  // namespace frame
