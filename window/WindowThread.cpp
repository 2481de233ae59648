// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowThread.h"

#include <SDL2/SDL.h>

#include <string_view>
#include <vector>

#include "posix/PollTimeout.h"
#include "window/RightAltKey.h"
#include "window/WindowEnding.h"
#include "window/WindowTexts.h"

namespace window {

namespace {

constexpr const char* title = "Korvalantis";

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
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return sdlError();
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        ending::onLostDisplay(std::string(texts::displayLost) + " (DISPLAY=" + displays.x11 + ")");
        // The window's own surface in memory: no GPU, no OpenGL, so it runs under Xvfb as well.
        // Wayland has no such surface: there SDL draws through a texture, which Mesa's software
        // GL serves without a GPU.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Rect desktop{0, 0, console::frameWidth * 2, console::frameHeight * 2};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int scale = console::openingScale(desktop.w, desktop.h);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               console::frameWidth * scale, console::frameHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const std::uint32_t events = window_ != nullptr ? SDL_RegisterEvents(2) : 0;
    // A window it cannot draw in would stay blank for good: better no window.
    if (window_ == nullptr || events == static_cast<std::uint32_t>(-1) ||
        SDL_GetWindowSurface(window_) == nullptr) {
        std::string why = sdlError();
        close();
        return why;
    }
    SDL_SetWindowMinimumSize(window_, console::frameWidth, console::frameHeight);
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
    while (!stopping_) {
        SDL_Event event;
        // Blocks without a timeout while nothing blinks: no wake-ups when idle.
        const int got = nextBlink_
                            ? SDL_WaitEventTimeout(
                                  &event, posix::pollTimeout(*nextBlink_ - shared_.clock.now()))
                            : SDL_WaitEvent(&event);
        if (got != 0) {
            handle(event);
            while (!stopping_ && SDL_PollEvent(&event) != 0) handle(event);
        }
        if (!stopping_) draw();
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

void WindowThread::draw() {
    drawing_.takeCells(shared_);
    const console::BlinkSchedule::Now blink = blink_.now(drawing_.anyBlinking());
    nextBlink_ = blink.nextChange;
    drawing_.draw(window_, blink.phase);
}

}  // namespace window
