// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <chrono>
#include <optional>
#include <string>

#include "console/BlinkSchedule.h"
#include "window/DisplayNames.h"
#include "window/PointerSchedule.h"
#include "window/WindowDrawing.h"
#include "window/WindowKeys.h"
#include "window/WindowShared.h"

namespace window {

// Why a thread of the window's own: the game's thread blocks for long stretches in the pacer's
// sleeps and in the tune player's waits (the TitleTune holds it for seven seconds), and a window
// must repaint on expose, follow a resize and close at any moment. So SDL's video and events
// live on one thread that nothing of the game ever blocks, as the terminal's keyboard lives on
// its keyboard thread; the game's thread hands over cells and takes keys through the key queue,
// and is never asked to draw. A third, small thread watches the ending signals
// (WindowSignals.h), since SDL cannot wait on a descriptor.
//
// Everything the window thread owns: SDL, the window and the picture it shows.
class WindowThread {
  public:
    explicit WindowThread(Window::Shared& shared)
        : shared_(shared), blink_(shared.clock), pointer_(shared.clock.now()) {}
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    // Nothing when the window is open; otherwise why not, in SDL's words, with SDL shut again.
    std::optional<std::string> open(const DisplayNames& displays);
    // Until the game's thread sends the stop event. SDL stays up to the end of the process
    // (WindowEnding.h says why).
    void run();

  private:
    void close();
    void handle(const SDL_Event& event);
    void draw();
    void pointerMoved(SDL_Point inWindow);
    void showPointer();

    Window::Shared& shared_;
    SDL_Window* window_ = nullptr;
    WindowDrawing drawing_{shared_.tooSmallNotice};
    WindowKeys keys_;
    bool stopping_ = false;
    console::BlinkSchedule blink_;
    std::optional<std::chrono::nanoseconds> nextBlink_;
    PointerSchedule pointer_;
    bool pointerShown_ = true;
    std::optional<std::chrono::nanoseconds> nextPointerChange_;
    bool fullscreen_ = false;
    // Where on the screen the pointer was last seen: a window that moves under a pointer that
    // stays put gets motion events too (entering it, say), which are no move of the player's.
    std::optional<SDL_Point> pointerAt_;
};

}  // namespace window
