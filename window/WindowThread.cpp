// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowThread.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/FramePlacement.h"
#include "pictures/GameIcon.h"
#include "posix/Message.h"
#include "posix/PollTimeout.h"
#include "window/RightAltKey.h"
#include "window/WindowEnding.h"
#include "window/WindowTexts.h"

namespace window {

namespace {

constexpr const char* title = "Korvalantis";
// The desktop entry's id: desktops find the window's entry, and with it its name and icon in
// their menus and taskbars, by the window's class.
constexpr const char* desktopId = "fi.vornkel.korvalantis";

// Taskbars and window switchers show it beside the title; the desktop's own icons of the entry
// stand in where a desktop prefers those. 48 pixels keep the finer picture exact.
constexpr int iconSize = 48;

void setIcon(SDL_Window* window) {
    const pictures::Image icon = pictures::gameIcon(iconSize);
    std::vector<std::uint8_t> pixels = icon.bytes();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    // Without its icon the window still plays.
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

std::optional<std::chrono::nanoseconds> earlier(std::optional<std::chrono::nanoseconds> a,
                                                std::optional<std::chrono::nanoseconds> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

std::string sdlError() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? error : "SDL gives no reason";
}

}  // namespace

std::optional<std::string> WindowThread::open(const DisplayNames& displays) {
    // Signals are ours: the terminal's rules hold here too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A text game is no video: let the screen saver come.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only a desktop's display: without one SDL would open an invisible offscreen window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, displays.videoDrivers().c_str(),
                            SDL_HINT_OVERRIDE);
    // SDL reads the class from these alone, and one the player set stays. Nothing else reads the
    // environment now: the game's thread waits for the window, and no other thread runs yet.
    ::setenv("SDL_VIDEO_X11_WMCLASS", desktopId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId, 0);
    // Only the named displays' drivers are tried, so SDL's "x11 not available" means no server
    // answered at the display named.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string why = sdlError();
        return why.ends_with(" not available") ? std::string(texts::nobodyAnswers) : why;
    }
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        ending::onLostDisplay(posix::messageLine(
            std::string(texts::displayLost) + "DISPLAY=" + displays.x11, texts::connectionBroken));
        // The window's own surface in memory: no GPU, no OpenGL, so it runs under Xvfb as well.
        // Wayland has no such surface: there SDL draws through a texture, which Mesa's software
        // GL serves without a GPU.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Rect screen{0, 0, console::frameWidth * 2, console::frameHeight * 2};
    SDL_GetDisplayBounds(0, &screen);
    SDL_Rect usable = screen;
    SDL_GetDisplayUsableBounds(0, &usable);
    const console::PixelSize size =
        console::openingSize({screen.w, screen.h}, {usable.w, usable.h});
    // On a screen too small for the frame the window manager fits it in, borders and all.
    const bool fitted = console::tooSmallForFrame({usable.w, usable.h});
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                   (fitted ? SDL_WINDOW_MAXIMIZED : 0));
    const std::uint32_t events = window_ != nullptr ? SDL_RegisterEvents(2) : 0;
    // A window it cannot draw in would stay blank for good: better no window.
    if (window_ == nullptr || events == static_cast<std::uint32_t>(-1) ||
        SDL_GetWindowSurface(window_) == nullptr) {
        std::string why = sdlError();
        close();
        return why;
    }
    // Shown once it has all it says about itself, so that a taskbar never shows it without them.
    // There it shows its notice.
    const console::PixelSize smallest = console::smallestWindow({usable.w, usable.h});
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    setIcon(window_);
    SDL_ShowWindow(window_);
    shared_.updateEvent = events;
    shared_.stopEvent = events + 1;
    SDL_StartTextInput();
    keys_.setRightAlt(rightAltOf(window_));
    const std::lock_guard lock(shared_.sdlMutex);
    shared_.sdlUp = true;
    return std::nullopt;
}

// Only for a window that did not open, before any other thread could push an event.
void WindowThread::close() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
}

void WindowThread::run() {
    draw();
    showPointer();
    while (!stopping_) {
        SDL_Event event;
        const auto deadline = earlier(nextBlink_, nextPointerChange_);
        // Blocks without a timeout while nothing blinks and the pointer is hidden: no wake-ups
        // when idle.
        const int got = deadline ? SDL_WaitEventTimeout(
                                       &event, posix::pollTimeout(*deadline - shared_.clock.now()))
                                 : SDL_WaitEvent(&event);
        if (got != 0) {
            handle(event);
            while (!stopping_ && SDL_PollEvent(&event) != 0) handle(event);
        }
        if (!stopping_) {
            draw();
            showPointer();
        }
    }
}

// Closing the window ends the game where it stands.
void WindowThread::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) ending::closed();
    if (event.type == shared_.stopEvent) {
        stopping_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                ending::closed();
            case SDL_WINDOWEVENT_EXPOSED:
                drawing_.exposed();
                return;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                drawing_.resized();
                return;
            default:
                return;
        }
    }
    if (event.type == SDL_MOUSEMOTION) {
        // SDL repeats the last position, unmoved, when the window changes: no move of the player's.
        if (event.motion.xrel != 0 || event.motion.yrel != 0) {
            pointerMoved({event.motion.x, event.motion.y});
        }
        return;
    }
    if (event.type == SDL_KEYMAPCHANGED) keys_.setRightAlt(rightAltOf(window_));
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) {
        std::vector<console::Key> keys;
        if (keys_.translate(event, keys) == WindowCommand::toggleFullscreen) {
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        for (const console::Key& key : keys) shared_.keys.push(key);
        if (!keys.empty()) shared_.wakeGame.notify();
    }
}

void WindowThread::pointerMoved(SDL_Point inWindow) {
    SDL_Point at{};
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    at.x += inWindow.x;
    at.y += inWindow.y;
    if (pointerAt_ && pointerAt_->x == at.x && pointerAt_->y == at.y) return;
    pointerAt_ = at;
    pointer_.moved(shared_.clock.now());
}

void WindowThread::showPointer() {
    // Fullscreen, whether asked for by the player's keys or by the window manager.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fullscreen && !fullscreen_) pointer_.fullscreenBegan();
    fullscreen_ = fullscreen;
    const PointerSchedule::Now pointer = pointer_.now(shared_.clock.now());
    nextPointerChange_ = pointer.nextChange;
    if (pointer.shown == pointerShown_) return;
    SDL_ShowCursor(pointer.shown ? SDL_ENABLE : SDL_DISABLE);
    pointerShown_ = pointer.shown;
}

void WindowThread::draw() {
    drawing_.takeCells(shared_);
    const console::BlinkSchedule::Now blink = blink_.now(drawing_.anyBlinking());
    nextBlink_ = blink.nextChange;
    drawing_.draw(window_, blink.phase);
}

}  // namespace window
