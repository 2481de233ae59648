#pragma once

#include <memory>

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"

namespace window {

// What the program holds of its window (Window.h): the console's screen and keyboard, and the
// last screen kept until the player is done with it.
class WindowConsole : public console::Display, public console::Keyboard {
  public:
    // The last screen stays until the player presses a key or closes the window.
    virtual void finish() = 0;
};

// A window on the desktop, or nothing when no graphical display can be opened or the window's
// module cannot be loaded. The window lives in a module of its own with SDL and the fifty-odd
// libraries under SDL, which take longer to load than a game in a terminal takes to show its
// first screen; only a run that tries the window loads them. Its blink keeps time by `clock`,
// which must outlive it.
std::unique_ptr<WindowConsole> openWindow(const console::Clock& clock);

// The module, found through the program's run path, and its one entry: Window::open.
inline constexpr const char* moduleFile = "korvalantis-window.so";
inline constexpr const char* openEntry = "korvalantisOpenWindow";
using OpenEntry = WindowConsole* (*)(const console::Clock& clock);

}  // namespace window
