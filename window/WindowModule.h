// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "posix/SystemError.h"
#include "window/DisplayNames.h"
#include "window/WindowTexts.h"

namespace window {

// What the program holds of its window (Window.h): the console's screen and keyboard, and the
// last screen kept until the player is done with it.
class WindowConsole : public console::Display, public console::Keyboard {
  public:
    // The last screen stays until the player presses a key or closes the window.
    virtual void finish() = 0;
};

// A window on one of `displays` (which names at least one), as Window::open opens it. The window
// lives in a module of its own with SDL and the fifty-odd libraries under SDL, which take longer
// to load than a game in a terminal takes to show its first screen: only a run that opens the
// window loads them. Its blink keeps time by `clock`, which must outlive it. Throws NotOpened
// when the window cannot open, the module not found included. A window too small for the game
// shows `tooSmallNotice` alone (in the player's language).
std::unique_ptr<WindowConsole> openWindow(const DisplayNames& displays, const console::Clock& clock,
                                          std::string_view tooSmallNotice = texts::tooSmall);

// Thrown when the window cannot open on `where` (the display variables), with the reason.
class NotOpened : public posix::SystemError {
  public:
    NotOpened(std::string_view where, std::string_view why)
        : posix::SystemError(std::string(texts::notOpened) + std::string(where), why) {}
};

// The module, found through the program's run path, its one entry (Window::open) and the
// version it was built as (a C string), which must be the program's.
inline constexpr const char* moduleFile = "korvalantis-window.so";
inline constexpr const char* openEntry = "korvalantisOpenWindow";
inline constexpr const char* versionEntry = "korvalantisWindowVersion";
using OpenEntry = WindowConsole* (*)(const DisplayNames& displays, const console::Clock& clock,
                                     std::string_view tooSmallNotice);

}  // namespace window
