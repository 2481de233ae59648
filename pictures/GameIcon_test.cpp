// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "pictures/GameIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Palette.h"

namespace {

using pictures::gameIcon;
using pictures::paintedSquares;
using pictures::Rgba;

bool isCgaColour(Rgba pixel) {
    return std::ranges::any_of(console::cgaPalette, [pixel](console::Rgb colour) {
        return colour == console::Rgb{pixel.red, pixel.green, pixel.blue};
    });
}

// Where a desktop shows its icons, every pixel is one of the game's colours or not there at
// all: nothing blurred, so the picture stays legible from 16 pixels on.
TEST(GameIcon, AtTheThemesSizesEveryPixelIsAGameColourOrTransparent) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const pictures::Image icon = gameIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Rgba pixel = icon.pixel(x, y);
                if (pixel.alpha == 0) {
                    ++transparent;
                    continue;
                }
                ASSERT_EQ(pixel.alpha, 255) << "size " << size << " at " << x << "," << y;
                ASSERT_TRUE(isCgaColour(pixel)) << "size " << size << " at " << x << "," << y;
            }
        }
        // The picture is round with a handle: the corners beside the handle are empty, the
        // middle of the glass is not.
        EXPECT_EQ(icon.pixel(size - 1, 0).alpha, 0) << size;
        EXPECT_EQ(icon.pixel(0, size - 1).alpha, 0) << size;
        EXPECT_EQ(icon.pixel(size * 3 / 8, size * 3 / 8).alpha, 255) << size;
        EXPECT_GT(transparent, size * size / 4) << size;
        EXPECT_LT(transparent, size * size * 3 / 4) << size;
    }
}

TEST(GameIcon, AnyOtherSizeIsThePictureAveraged) {
    for (const int size : {1, 2, 20, 100, 300}) {
        const pictures::Image icon = gameIcon(size);
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
    }
    EXPECT_THROW((void)gameIcon(0), std::invalid_argument);
    EXPECT_THROW((void)gameIcon(-16), std::invalid_argument);
}

// Two squares one above the other make a cell: a half block in the upper colour on the lower
// one, or the other way round when only the upper colour can be a background (0 to 7).
TEST(GameIcon, SquaresArePaintedAsTheHalvesOfCells) {
    const std::vector<std::string_view> rows = {"Wb", "rW"};
    const pictures::PaintedSquare square = paintedSquares(rows);
    ASSERT_EQ(square.side, 16);
    const auto at = [&square](int x, int y) { return square.frame.at(x, y); };
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 7}}) EXPECT_EQ(at(x, y), 15);
    for (const auto& [x, y] : {std::pair{0, 8}, {7, 15}}) EXPECT_EQ(at(x, y), 4);
    for (const auto& [x, y] : {std::pair{8, 0}, {15, 7}}) EXPECT_EQ(at(x, y), 1);
    for (const auto& [x, y] : {std::pair{8, 8}, {15, 15}}) EXPECT_EQ(at(x, y), 15);
    EXPECT_TRUE(std::ranges::all_of(square.opaque, [](bool o) { return o; }));
    EXPECT_EQ(at(16, 0), 0);  // nothing beside the picture

    const std::vector<std::string_view> corner = {"y.", ".."};
    const pictures::PaintedSquare cornered = paintedSquares(corner);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(cornered.opaque[cornered.indexOf(x, y)], x < 8 && y < 8) << x << "," << y;
        }
    }
    EXPECT_EQ(cornered.frame.at(3, 3), 14);
}

TEST(GameIcon, RefusesAPictureTheGameCouldNotPrint) {
    const std::vector<std::vector<std::string_view>> refused = {
        {"Wb", "Rb"},    // white above light red: two bright colours in one cell
        {"kx", "kk"},    // no such colour
        {"kkk", "kkk"},  // not square
        {"k"},           // half a cell
        {},
    };
    for (const auto& rows : refused) {
        EXPECT_THROW((void)paintedSquares(rows), std::invalid_argument) << rows.size();
    }
}

}  // namespace
