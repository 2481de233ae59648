// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/Palette.h"

namespace window {

namespace {

// Locked for as long as its pixels are written, where the surface asks for it.
class SurfaceLock {
  public:
    // Locks here and unlocks in the destructor, so paint gives the surface back however it leaves.
    explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    }
    ~SurfaceLock() {
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

  private:
    SDL_Surface* surface_;
};

}  // namespace

// Size and pixel format are read once, here: a surface of another size or format needs a new
// WindowSurface. The palette is mapped to that format up front, so paint only copies finished
// pixel values.
WindowSurface::WindowSurface(SDL_Surface* surface)
    : surface_(surface), placement_(console::placeFrame({surface->w, surface->h})) {
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        const console::Rgb c = console::cgaPalette[i];
        colours_[i] = SDL_MapRGB(surface_->format, c.red, c.green, c.blue);
    }
}

void WindowSurface::paintAll(const console::IndexedFrame& frame) {
    // paint writes only inside the frame, so this fill is what blackens the margins around it.
    SDL_FillRect(surface_, nullptr, colours_[0]);
    paint(frame, {0, 0, console::frameWidth, console::frameHeight});
}

SDL_Rect WindowSurface::paint(const console::IndexedFrame& frame, SDL_Rect part) {
    // With scale 2 and left 10, a part at x 5 and 3 wide covers surface columns 20 to 25; x1 is
    // 26, one past the last.
    const int scale = placement_.scale;
    // The part in surface pixels, clipped.
    const int x0 = std::max(0, placement_.left + part.x * scale);
    const int y0 = std::max(0, placement_.top + part.y * scale);
    const int x1 = std::min(surface_->w, placement_.left + (part.x + part.w) * scale);
    const int y1 = std::min(surface_->h, placement_.top + (part.y + part.h) * scale);
    // Has to come before `line` is sized: a negative width would turn into a huge size_t.
    if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
    const int bytesPerPixel = surface_->format->BytesPerPixel;
    const SurfaceLock lock(surface_);
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    std::vector<std::uint8_t> line(static_cast<std::size_t>((x1 - x0) * bytesPerPixel));
    // No frame row is -1, so the first pass fills `line`; at scale 2 the second surface row of a
    // square then reuses it.
    int lineOf = -1;  // the frame row that `line` holds
    for (int y = y0; y < y1; ++y) {
        const int frameY = (y - placement_.top) / scale;
        if (frameY != lineOf) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t colour =
                    colours_[frame.at((x - placement_.left) / scale, frameY)];
                // Surface pixels are native-endian values of BytesPerPixel bytes.
                std::memcpy(line.data() + static_cast<std::size_t>((x - x0) * bytesPerPixel),
                            &colour, static_cast<std::size_t>(bytesPerPixel));
            }
            lineOf = frameY;
        }
        // Rows start pitch bytes apart, which can be more than their pixels take.
        std::memcpy(pixels +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch) +
                        static_cast<std::size_t>(x0 * bytesPerPixel),
                    line.data(), line.size());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace window
