#pragma once

#include <chrono>

#include "console/Pacer.h"
#include "console/TextConsole.h"

namespace frame {

// Rows the wipe paints; rows 24 and 25 keep what they showed.
inline constexpr int wipedRows = 23;

// 160 column steps (79 blue, the first column black, 80 black) at 1.8 ms each make a sweep of
// about 0.29 s: slow enough to be seen on a fast terminal, quick enough not to hold up play.
inline constexpr std::chrono::microseconds wipeColumnPause{1800};

// Sweeps rows 1 to 23 away, column by column, in blue and then in black; every cell is its own
// setColour (foreground only), locate and printLine. Leaves foreground 0, the background as it
// was, and the cursor at row 24, column 1.
void wipeScreen(console::TextConsole& console, console::Pacer& pacer);

}  // namespace frame
