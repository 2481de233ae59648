// Bytes and writes for one full wipe (3,680 one-cell prints in the adventure's order) through
// the real presenter, in both colour modes.
#include <cstdio>
#include <string_view>

#include "console/ByteSink.h"
#include "console/Presenter.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"

namespace {

struct CountingSink final : console::ByteSink {
    long bytes = 0;
    long writes = 0;
    void write(std::string_view b) override {
        bytes += static_cast<long>(b.size());
        ++writes;
    }
};

struct PresenterDisplay final : console::Display {
    explicit PresenterDisplay(console::Presenter& p) : presenter(p) {}
    void present(console::Screen& screen) override { presenter.present(screen); }
    console::Presenter& presenter;
};

constexpr int wipeCells = 3680;

void wipe(console::TextConsole& console) {
    const auto paint = [&console](int colour, int row, int column) {
        console.setColour(colour);
        console.locate(row, column);
        console.printLine("█");
    };
    for (int c = 1; c <= 79; ++c) {
        for (int r = 1; r <= 23; ++r) paint(1, r, c);
    }
    for (int r = 1; r <= 23; ++r) paint(0, r, 1);
    for (int c = 1; c <= 80; ++c) {
        for (int r = 1; r <= 23; ++r) paint(0, r, c);
    }
}

void measure(console::ColourMode mode, const char* name) {
    CountingSink sink;
    console::Presenter presenter(sink, mode);
    PresenterDisplay display(presenter);
    console::QueuedKeyboard keys;
    console::TextConsole console(display, keys);
    presenter.start();
    // A menu-like screen first, as a scene opens over one.
    console.setColour(12, 0);
    console.clearScreen();
    console.locate(6, 20);
    console.printLine("1: Peliin!");
    const long clearBytes = sink.bytes;
    sink = CountingSink{};
    wipe(console);
    std::printf(
        "%-16s %8ld bytes %6ld writes %6.2f bytes/cell %6.2f bytes/write  (clear: %ld bytes)\n",
        name, sink.bytes, sink.writes, static_cast<double>(sink.bytes) / wipeCells,
        static_cast<double>(sink.bytes) / static_cast<double>(sink.writes), clearBytes);
}

}  // namespace

int main() {
    std::printf("Wipe of %d cells through the presenter (aim: at most 6 bytes per cell)\n",
                wipeCells);
    measure(console::ColourMode::trueColour, "24-bit colour");
    measure(console::ColourMode::sixteen, "16 colours");
    return 0;
}
