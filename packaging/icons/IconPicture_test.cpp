#include "packaging/icons/IconPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "console/Palette.h"
#include "packaging/icons/ChapterCardFrame.h"

namespace {

using console::cgaPalette;
using console::IndexedFrame;
using icons::iconOf;
using icons::Square;

constexpr std::uint8_t black = 0;
constexpr std::uint8_t green = 2;
constexpr std::uint8_t white = 7;         // 170, 170, 170
constexpr std::uint8_t brightWhite = 15;  // 255, 255, 255
constexpr std::uint8_t yellow = 14;

void fill(IndexedFrame& frame, int x, int y, int width, int height, std::uint8_t colour) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            const auto at = static_cast<std::size_t>(row) * console::frameWidth +
                            static_cast<std::size_t>(column);
            frame.pixels[at] = colour;
        }
    }
}

// One colour stays exactly that colour at every size: the weights add up to the whole.
TEST(IconPicture, OneColourStaysExactAtEverySize) {
    IndexedFrame frame;
    fill(frame, 0, 0, console::frameWidth, console::frameHeight, green);
    for (const int size : {1, 16, 32, 48, 64, 100, 128, 255, 256}) {
        const pictures::RgbImage icon = iconOf(frame, {148, 24, 256}, size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, size - 1}, {size / 2, size / 3}}) {
            EXPECT_EQ(icon.pixel(x, y), cgaPalette[green]) << "size " << size << " at " << x;
        }
    }
}

// At the square's own size each pixel is its frame pixel, without shift or blur.
TEST(IconPicture, FullSizeIsTheFramePixelForPixel) {
    IndexedFrame frame;
    fill(frame, 10, 20, 8, 8, yellow);
    fill(frame, 12, 21, 1, 1, black);
    const pictures::RgbImage icon = iconOf(frame, {10, 20, 16}, 16);
    EXPECT_EQ(icon.pixel(0, 0), cgaPalette[yellow]);
    EXPECT_EQ(icon.pixel(7, 7), cgaPalette[yellow]);
    EXPECT_EQ(icon.pixel(2, 1), cgaPalette[black]);
    EXPECT_EQ(icon.pixel(8, 0), cgaPalette[black]);
    EXPECT_EQ(icon.pixel(0, 8), cgaPalette[black]);
}

// Shares of partly covered pixels: three stripes into two pixels give each icon pixel two
// thirds of an outer stripe and one third of the middle one.
TEST(IconPicture, AveragesByTheShareOfEachPixel) {
    struct Case {
        std::uint8_t left, middle, right;
        std::uint8_t leftLevel, rightLevel;
    };
    const Case cases[] = {
        {black, white, black, 57, 57},               // 170 / 3 = 56.7
        {white, black, black, 113, 0},               // 2 * 170 / 3 = 113.3
        {brightWhite, brightWhite, black, 255, 85},  // 255 / 3
        {black, brightWhite, brightWhite, 85, 255},
    };
    for (const Case& c : cases) {
        IndexedFrame frame;
        fill(frame, 0, 0, 1, 3, c.left);
        fill(frame, 1, 0, 1, 3, c.middle);
        fill(frame, 2, 0, 1, 3, c.right);
        const pictures::RgbImage icon = iconOf(frame, {0, 0, 3}, 2);
        for (const int y : {0, 1}) {
            EXPECT_EQ(icon.pixel(0, y).red, c.leftLevel);
            EXPECT_EQ(icon.pixel(1, y).red, c.rightLevel);
        }
    }
}

TEST(IconPicture, RefusesASquareOutsideTheFrameOrSmallerThanTheIcon) {
    const IndexedFrame frame;
    const Square outside[] = {{-1, 0, 16}, {0, -1, 16}, {630, 0, 16}, {0, 390, 16}};
    for (const Square& square : outside) {
        EXPECT_THROW((void)iconOf(frame, square, 16), std::invalid_argument);
    }
    EXPECT_THROW((void)iconOf(frame, {0, 0, 8}, 16), std::invalid_argument);
    EXPECT_THROW((void)iconOf(frame, {0, 0, 16}, 0), std::invalid_argument);
    EXPECT_NO_THROW((void)iconOf(frame, {624, 384, 16}, 16));
}

// The icon's square holds every pixel of the block letters and nothing of the yellow title
// beside them, so a card drawn elsewhere shows here first.
TEST(IconPicture, TheSquareHoldsTheChapterCardsWholeLettersAndNoTitle) {
    const IndexedFrame card = icons::paintedChapterCard();
    const Square square = icons::chapterCardLetters;
    int letterPixels = 0;
    for (int y = 0; y < console::frameHeight; ++y) {
        for (int x = 0; x < console::frameWidth; ++x) {
            const bool inside = x >= square.x && x < square.x + square.side && y >= square.y &&
                                y < square.y + square.side;
            const std::uint8_t colour = card.at(x, y);
            if (colour == black) {
                ++letterPixels;
                EXPECT_TRUE(inside) << "letter pixel outside at " << x << "," << y;
            } else if (inside) {
                EXPECT_EQ(colour, green) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(letterPixels, 0);
}

}  // namespace
