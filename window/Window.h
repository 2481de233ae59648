#pragma once

#include <memory>

#include "console/Clock.h"
#include "window/WindowModule.h"

namespace window {

// The console in a window of its own: the 80x25 grid painted by the cell painter in 8x16
// cells, scaled by whole numbers and letterboxed in black, keys from the window's key events.
// SDL runs on a thread of the window's own (see WindowThread.h); the game's thread only hands over
// cells and takes keys. Closing the window ends the program at once with status 0; an ending
// signal ends it as in the terminal, by its default action once the window is gone.
class Window final : public WindowConsole {
  public:
    // A window on the desktop, or nothing when no graphical display can be opened. Its blink
    // keeps time by `clock`, which must outlive it.
    static std::unique_ptr<Window> open(const console::Clock& clock);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void present(console::Screen& screen) override;
    console::Key poll() override;
    console::Key wait() override;

    void finish() override;

    struct Shared;

  private:
    explicit Window(std::unique_ptr<Shared> shared);

    std::unique_ptr<Shared> shared_;
};

}  // namespace window
