// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <algorithm>

#include "console/CellPainter.h"

namespace console {

// A size in pixels.
struct PixelSize {
    int width;
    int height;
};

// Whether a window of this size cannot show the whole frame: it then shows the too-small notice
// instead of a cut picture, as a terminal smaller than the grid does.
constexpr bool tooSmallForFrame(PixelSize window) {
    return window.width < frameWidth || window.height < frameHeight;
}

// Where the 640x400 frame goes in a window's pixels: the largest whole-number scale that fits,
// centred, the rest black. Whole numbers keep every pixel one palette colour. In a window too
// small for it, at its top-left corner, where the notice then starts as on a terminal.
struct FramePlacement {
    int scale;
    int left;
    int top;
    constexpr bool operator==(const FramePlacement&) const = default;
};

constexpr FramePlacement placeFrame(PixelSize window) {
    if (tooSmallForFrame(window)) return {1, 0, 0};
    const int scale = std::min(window.width / frameWidth, window.height / frameHeight);
    return {scale, (window.width - frameWidth * scale) / 2,
            (window.height - frameHeight * scale) / 2};
}

// The scale a new window opens at: the largest whole number at which the frame takes at most
// three quarters of the screen each way (about two thirds, with room around it for the rest of
// the desktop) and fits into the part of the screen that windows may use; at least 1. Three
// quarters rather than two thirds keeps a full-HD screen's window at twice the frame.
constexpr int openingScale(PixelSize screen, PixelSize usable) {
    const int comfortable =
        std::min(screen.width * 3 / 4 / frameWidth, screen.height * 3 / 4 / frameHeight);
    const int fitting = std::min(usable.width / frameWidth, usable.height / frameHeight);
    return std::max(1, std::min(comfortable, fitting));
}

// The size a new window opens at: the frame at the opening scale, cut to the usable part of a
// screen too small for the frame even once, where it then shows the too-small notice.
constexpr PixelSize openingSize(PixelSize screen, PixelSize usable) {
    const int scale = openingScale(screen, usable);
    return {std::min(frameWidth * scale, std::max(1, usable.width)),
            std::min(frameHeight * scale, std::max(1, usable.height))};
}

// The smallest a window may be made: the frame; on a screen too small for it, half the usable
// part each way, so that a window manager can fit the window and its borders on the screen.
constexpr PixelSize smallestWindow(PixelSize usable) {
    if (!tooSmallForFrame(usable)) return {frameWidth, frameHeight};
    return {std::max(1, std::min(usable.width, frameWidth) / 2),
            std::max(1, std::min(usable.height, frameHeight) / 2)};
}

}  // namespace console
