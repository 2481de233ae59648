#pragma once

#include "console/TextConsole.h"

namespace shell {

// The plot in seven lines; returns once any key has been taken.
void runStoryScreen(console::TextConsole& console);

}  // namespace shell
