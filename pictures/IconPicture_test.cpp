// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "pictures/IconPicture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "console/Palette.h"

namespace {

using console::cgaPalette;
using pictures::averaged;
using pictures::PaintedSquare;
using pictures::Rgba;

constexpr std::uint8_t black = 0;
constexpr std::uint8_t green = 2;
constexpr std::uint8_t white = 7;         // 170, 170, 170
constexpr std::uint8_t brightWhite = 15;  // 255, 255, 255
constexpr std::uint8_t yellow = 14;

Rgba opaque(std::uint8_t colour) {
    const console::Rgb rgb = cgaPalette[colour];
    return {rgb.red, rgb.green, rgb.blue, 255};
}

// A square of the given side, all of it picture.
PaintedSquare squareOf(int side) {
    PaintedSquare square;
    square.side = side;
    square.opaque.assign(square.indexOf(0, side), true);
    return square;
}

void fill(PaintedSquare& square, int x, int y, int width, int height, std::uint8_t colour) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            square.frame.pixels[static_cast<std::size_t>(row) * console::frameWidth +
                                static_cast<std::size_t>(column)] = colour;
        }
    }
}

void clear(PaintedSquare& square, int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            square.opaque[square.indexOf(column, row)] = false;
        }
    }
}

// One colour stays exactly that colour at every size, smaller or larger: the weights add up to
// the whole.
TEST(IconPicture, OneColourStaysExactAtEverySize) {
    PaintedSquare square = squareOf(256);
    fill(square, 0, 0, 256, 256, green);
    for (const int size : {1, 16, 24, 32, 48, 64, 100, 128, 255, 256, 300, 512}) {
        const pictures::Image icon = averaged(square, size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        ASSERT_EQ(icon.bytes().size(), static_cast<std::size_t>(size * size * 4));
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, size - 1}, {size / 2, size / 3}}) {
            EXPECT_EQ(icon.pixel(x, y), opaque(green)) << "size " << size << " at " << x;
        }
    }
}

// At the square's own size each pixel is its frame pixel, without shift or blur; at twice the
// size each is two by two.
TEST(IconPicture, WholeMultiplesKeepThePixelsExact) {
    PaintedSquare square = squareOf(16);
    fill(square, 0, 0, 8, 8, yellow);
    fill(square, 2, 1, 1, 1, black);
    const pictures::Image same = averaged(square, 16);
    EXPECT_EQ(same.pixel(0, 0), opaque(yellow));
    EXPECT_EQ(same.pixel(7, 7), opaque(yellow));
    EXPECT_EQ(same.pixel(2, 1), opaque(black));
    EXPECT_EQ(same.pixel(8, 0), opaque(black));
    EXPECT_EQ(same.pixel(0, 8), opaque(black));
    const pictures::Image twice = averaged(square, 32);
    for (const auto& [x, y] : {std::pair{4, 2}, {5, 2}, {4, 3}, {5, 3}}) {
        EXPECT_EQ(twice.pixel(x, y), opaque(black)) << x << "," << y;
    }
    EXPECT_EQ(twice.pixel(6, 2), opaque(yellow));
    EXPECT_EQ(twice.pixel(4, 4), opaque(yellow));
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
        PaintedSquare square = squareOf(3);
        fill(square, 0, 0, 1, 3, c.left);
        fill(square, 1, 0, 1, 3, c.middle);
        fill(square, 2, 0, 1, 3, c.right);
        const pictures::Image icon = averaged(square, 2);
        for (const int y : {0, 1}) {
            EXPECT_EQ(icon.pixel(0, y).red, c.leftLevel);
            EXPECT_EQ(icon.pixel(1, y).red, c.rightLevel);
            EXPECT_EQ(icon.pixel(0, y).alpha, 255);
        }
    }
}

// What is not picture is transparent, and an edge pixel is as opaque as its share of picture
// while keeping the picture's own colour: the alpha is not multiplied into it.
TEST(IconPicture, WhatIsNoPictureIsTransparent) {
    PaintedSquare square = squareOf(3);
    fill(square, 0, 0, 3, 3, yellow);
    clear(square, 0, 0, 2, 3);  // only the right third is picture
    const pictures::Image icon = averaged(square, 3);
    EXPECT_EQ(icon.pixel(0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(icon.pixel(2, 2), opaque(yellow));
    const pictures::Image one = averaged(square, 1);
    const console::Rgb rgb = cgaPalette[yellow];
    EXPECT_EQ(one.pixel(0, 0), (Rgba{rgb.red, rgb.green, rgb.blue, 85}));
}

TEST(IconPicture, RefusesNoPixelsOrASquareOutsideTheFrame) {
    EXPECT_THROW((void)averaged(squareOf(16), 0), std::invalid_argument);
    EXPECT_THROW((void)averaged(squareOf(0), 16), std::invalid_argument);
    EXPECT_THROW((void)averaged(squareOf(console::frameHeight + 1), 16), std::invalid_argument);
    PaintedSquare unmasked = squareOf(16);
    unmasked.opaque.pop_back();
    EXPECT_THROW((void)averaged(unmasked, 16), std::invalid_argument);
    EXPECT_NO_THROW((void)averaged(squareOf(console::frameHeight), 16));
}

}  // namespace
