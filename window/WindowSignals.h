#pragma once

#include "window/WindowShared.h"

namespace window {

// The signal thread: turns the ending signals into events for the window thread, until the
// window closes. SDL cannot wait on a descriptor, so a thread of its own waits for them.
void watchSignals(Window::Shared& shared);

}  // namespace window
