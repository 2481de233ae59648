#pragma once

#include <memory>
#include <stdexcept>

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "window/DisplayNames.h"

namespace window {

// The console in a window of its own: the 80x25 grid painted by the cell painter in 8x16
// cells, scaled by whole numbers and letterboxed in black, keys from the window's key events.
// SDL runs on a thread of the window's own (see WindowThread.h); the game's thread only hands
// over cells and takes keys. The window ends the program itself (WindowEnding.h): closed, with
// status 0; by an ending signal, as any program; with its display lost, with a line and status 1.
class Window final : public console::Display, public console::Keyboard {
  public:
    // A window on one of `displays` (which names at least one). Its blink keeps time by
    // `clock`, which must outlive it. Throws, with SDL's reason, when it cannot open.
    static std::unique_ptr<Window> open(const DisplayNames& displays, const console::Clock& clock);
    // Ends the window's threads; SDL stays up to the end of the process.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void present(console::Screen& screen) override;
    console::Key poll() override;
    console::Key wait() override;

    // The last screen stays until the player presses a key or closes the window.
    void finish();

    struct Shared;

  private:
    explicit Window(std::unique_ptr<Shared> shared);

    std::unique_ptr<Shared> shared_;
};

// Thrown when the window cannot open; `what` is the line that says where and why.
class NotOpened : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace window
