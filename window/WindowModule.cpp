// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The window's module: loaded by openWindow (WindowModule.h) when a run opens the window.
#include "window/WindowModule.h"

#include <string_view>
#include "window/Window.h"

// Which build of the game this is, for the program to check before it opens the window.
extern "C" __attribute__((visibility("default"))) const char korvalantisWindowVersion[] =
    KORVALANTIS_VERSION;

// Exceptions pass through as from any C++ function: the program catches them as its own.
extern "C" __attribute__((visibility("default"))) window::WindowConsole* korvalantisOpenWindow(
    const window::DisplayNames& displays, const console::Clock& clock,
    std::string_view tooSmallNotice) {
    return window::Window::open(displays, clock, tooSmallNotice).release();
}
