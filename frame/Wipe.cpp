#include "frame/Wipe.h"

#include <string_view>

#include "console/Colours.h"

namespace frame {

namespace {

constexpr std::string_view fullBlock = "█";

void paintColumn(console::TextConsole& console, int column, int foreground) {
    for (int row = 1; row <= wipedRows; ++row) {
        console.setColour(foreground);
        console.locate(row, column);
        console.printLine(fullBlock);
    }
}

}  // namespace

void wipeScreen(console::TextConsole& console, console::Pacer& pacer) {
    // Column 80 stays as it was under the blue curtain; the black one covers it.
    for (int column = 1; column < console::screenColumns; ++column) {
        paintColumn(console, column, console::colour::blue);
        pacer.pause(wipeColumnPause);
    }
    paintColumn(console, 1, console::colour::black);
    pacer.pause(wipeColumnPause);
    for (int column = 1; column <= console::screenColumns; ++column) {
        paintColumn(console, column, console::colour::black);
        pacer.pause(wipeColumnPause);
    }
}

}  // namespace frame
