// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowDrawing.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <mutex>
#include <vector>

#include "console/FramePlacement.h"
#include "window/WindowTexts.h"

namespace window {

void WindowDrawing::takeCells(Window::Shared& shared) {
    shared.updatePending.store(false);
    const std::lock_guard lock(shared.cellsMutex);
    if (!shared.cellsChanged) return;
    cells_ = shared.cells;
    shared.cellsChanged = false;
    blinkingCells_ = 0;
    for (const console::Cell& cell : cells_) blinkingCells_ += cell.blink ? 1 : 0;
}

// The game's frame follows its cells all the while, so that it is whole when the window is
// large enough for it again; only the rows with changed cells go to the screen.
void WindowDrawing::draw(SDL_Window* window, console::BlinkPhase phase) {
    std::vector<SDL_Rect> changedRows;
    for (int row = 1; row <= console::screenRows; ++row) {
        int first = 0;
        int last = 0;
        for (int column = 1; column <= console::screenColumns; ++column) {
            const auto i =
                static_cast<std::size_t>((row - 1) * console::screenColumns + column - 1);
            const console::Cell& cell = cells_[i];
            const bool differs =
                !framePainted_ || cell != shownCells_[i] || (cell.blink && phase != shownPhase_);
            if (!differs) continue;
            console::paintCell(frame_, row, column, cell, phase);
            if (first == 0) first = column;
            last = column;
        }
        if (first != 0) {
            changedRows.push_back({(first - 1) * console::glyphWidth,
                                   (row - 1) * console::glyphHeight,
                                   (last - first + 1) * console::glyphWidth, console::glyphHeight});
        }
    }
    framePainted_ = true;
    shownCells_ = cells_;
    shownPhase_ = phase;

    if (!surface_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return;
        surface_.emplace(surface);
        showingNotice_ = console::tooSmallForFrame({surface->w, surface->h});
        surface_->paintAll(showingNotice_ ? notice() : frame_);
        SDL_UpdateWindowSurface(window);
        exposed_ = false;
        return;
    }
    if (showingNotice_) {
        if (exposed_) SDL_UpdateWindowSurface(window);
        exposed_ = false;
        return;
    }
    if (exposed_) {
        // The surface still holds the picture (changed rows included); the screen lost it.
        for (const SDL_Rect& part : changedRows) surface_->paint(frame_, part);
        SDL_UpdateWindowSurface(window);
        exposed_ = false;
        return;
    }
    for (SDL_Rect& part : changedRows) part = surface_->paint(frame_, part);
    if (!changedRows.empty()) {
        SDL_UpdateWindowSurfaceRects(window, changedRows.data(),
                                     static_cast<int>(changedRows.size()));
    }
}

// The notice in the console's first colours on a screen of its own, painted as the game's
// screens are; only a window that has been too small ever paints it.
const console::IndexedFrame& WindowDrawing::notice() {
    if (!notice_) {
        console::Screen screen;
        screen.print(tooSmallNotice_, console::LineEnd::none);
        notice_.emplace();
        console::paintScreen(*notice_, screen, console::BlinkPhase::shown);
    }
    return *notice_;
}

}  // namespace window
