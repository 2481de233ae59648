// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "pictures/IconPicture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "console/Palette.h"

namespace pictures {

namespace {

// How much of source pixel `from` falls into icon pixel `to`, with both measured in units of
// 1/(side * size): the icon pixel spans `side` units per source pixel, each source pixel `size`.
std::int64_t overlap(int to, int from, int side, int size) {
    const std::int64_t start =
        std::max<std::int64_t>(std::int64_t{to} * side, std::int64_t{from} * size);
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t{to + 1} * side, std::int64_t{from + 1} * size);
    return std::max<std::int64_t>(end - start, 0);
}

struct Weight {
    int from;
    std::int64_t weight;
};

// For each icon pixel along one axis, the source pixels under it and their shares.
std::vector<std::vector<Weight>> weights(int side, int size) {
    std::vector<std::vector<Weight>> all(static_cast<std::size_t>(size));
    for (int to = 0; to < size; ++to) {
        const int first = to * side / size;
        const int last = std::min(((to + 1) * side - 1) / size, side - 1);
        for (int from = first; from <= last; ++from) {
            const std::int64_t w = overlap(to, from, side, size);
            if (w > 0) all[static_cast<std::size_t>(to)].push_back({from, w});
        }
    }
    return all;
}

// a / b rounded to the nearest whole number; b > 0.
std::uint8_t rounded(std::int64_t a, std::int64_t b) {
    return static_cast<std::uint8_t>((a + b / 2) / b);
}

}  // namespace

Image averaged(const PaintedSquare& square, int size) {
    const int side = square.side;
    if (size < 1 || side < 1 || side > console::frameWidth || side > console::frameHeight ||
        square.opaque.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side)) {
        throw std::invalid_argument("an icon of no pixels, or its square outside the frame");
    }
    const auto across = weights(side, size);
    const std::int64_t whole = std::int64_t{side} * side;
    Image icon(size, size, PixelFormat::rgba);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<std::int64_t, 3> sum{};
            std::int64_t covered = 0;
            for (const Weight& row : across[static_cast<std::size_t>(y)]) {
                for (const Weight& column : across[static_cast<std::size_t>(x)]) {
                    if (!square.opaque[square.indexOf(column.from, row.from)]) continue;
                    const console::Rgb colour =
                        console::cgaPalette[square.frame.at(column.from, row.from)];
                    const std::int64_t w = row.weight * column.weight;
                    sum[0] += w * colour.red;
                    sum[1] += w * colour.green;
                    sum[2] += w * colour.blue;
                    covered += w;
                }
            }
            if (covered == 0) continue;  // transparent black
            icon.setPixel(x, y,
                          {rounded(sum[0], covered), rounded(sum[1], covered),
                           rounded(sum[2], covered), rounded(255 * covered, whole)});
        }
    }
    return icon;
}

}  // namespace pictures
