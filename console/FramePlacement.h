#pragma once

#include <algorithm>

#include "console/CellPainter.h"

namespace console {

// Where the 640x400 frame goes in a window's pixels: the largest whole-number scale that fits
// (at least 1), centred, the rest black. Whole numbers keep every pixel one palette colour.
struct FramePlacement {
    int scale;
    int left;
    int top;
    constexpr bool operator==(const FramePlacement&) const = default;
};

constexpr FramePlacement placeFrame(int width, int height) {
    const int scale = std::max(1, std::min(width / frameWidth, height / frameHeight));
    return {scale, (width - frameWidth * scale) / 2, (height - frameHeight * scale) / 2};
}

// The scale a new window opens at: twice the frame, or less where the desktop is smaller.
constexpr int openingScale(int desktopWidth, int desktopHeight) {
    constexpr int preferred = 2;
    return std::clamp(std::min(desktopWidth / frameWidth, desktopHeight / frameHeight), 1,
                      preferred);
}

}  // namespace console
