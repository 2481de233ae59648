#include "packaging/icons/IconPicture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "console/Palette.h"

namespace icons {

namespace {

// How much of source pixel `from` falls into icon pixel `to`, with both measured in units of
// 1/(side * size): the icon pixel spans `side` units per source pixel, each source pixel `size`.
std::int64_t overlap(int to, int from, int side, int size) {
    // With side 3 and size 2, icon pixel 0 spans units 0 to 3 and source pixel 1 spans 2 to 4, so
    // they share 1. Spans that do not meet give a negative length, returned as 0.
    const std::int64_t start =
        std::max<std::int64_t>(std::int64_t{to} * side, std::int64_t{from} * size);
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t{to + 1} * side, std::int64_t{from + 1} * size);
    return std::max<std::int64_t>(end - start, 0);
}

// A source pixel and its share in the units of overlap; the shares of one icon pixel add up to
// side.
struct Weight {
    int from;
    std::int64_t weight;
};

// For each icon pixel along one axis, the source pixels under it and their shares.
std::vector<std::vector<Weight>> weights(int side, int size) {
    std::vector<std::vector<Weight>> all(static_cast<std::size_t>(size));
    for (int to = 0; to < size; ++to) {
        // The source pixels holding the first and last unit of this icon pixel. For side 3 and
        // size 2, icon pixel 1 covers units 3 to 5, hence source pixels 1 and 2.
        const int first = to * side / size;
        const int last = std::min(((to + 1) * side - 1) / size, side - 1);
        for (int from = first; from <= last; ++from) {
            const std::int64_t w = overlap(to, from, side, size);
            if (w > 0) all[static_cast<std::size_t>(to)].push_back({from, w});
        }
    }
    return all;
}

}  // namespace

pictures::RgbImage iconOf(const console::IndexedFrame& frame, Square square, int size) {
    if (size < 1 || square.side < size || square.x < 0 || square.y < 0 ||
        square.x + square.side > console::frameWidth ||
        square.y + square.side > console::frameHeight) {
        throw std::invalid_argument("icon square outside the frame, or smaller than the icon");
    }
    const auto across = weights(square.side, size);
    const std::int64_t whole = std::int64_t{square.side} * square.side;
    pictures::RgbImage icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<std::int64_t, 3> sum{};
            for (const Weight& row : across[static_cast<std::size_t>(y)]) {
                for (const Weight& column : across[static_cast<std::size_t>(x)]) {
                    const console::Rgb colour =
                        console::cgaPalette[frame.at(square.x + column.from, square.y + row.from)];
                    const std::int64_t w = row.weight * column.weight;
                    sum[0] += w * colour.red;
                    sum[1] += w * colour.green;
                    sum[2] += w * colour.blue;
                }
            }
            // Rounded to the nearest level.
            const auto level = [whole](std::int64_t s) {
                return static_cast<std::uint8_t>((s + whole / 2) / whole);
            };
            icon.setPixel(x, y, {level(sum[0]), level(sum[1]), level(sum[2])});
        }
    }
    return icon;
}

}  // namespace icons
