#pragma once

#include "console/CellPainter.h"

namespace icons {

// The chapter card as the window paints it, reached by playing the game on a headless console.
console::IndexedFrame paintedChapterCard();

}  // namespace icons
