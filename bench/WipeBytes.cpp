// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Bytes and writes of openScene through the real presenter into a counting sink: the wipe
// (3,680 one-cell prints) and the header bar, in both colour modes, over a scene's screen.
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/CountingSink.h"
#include "console/Colours.h"
#include "console/Pacer.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "frame/SceneFrame.h"
#include "terminal/Presenter.h"

namespace {

// 79 blue columns, column 1 in black, then 80 black columns, 23 rows each.
constexpr int wipeCells = (79 + 1 + 80) * 23;

// Notes the sink's count at each column pause: the last one ends the wipe.
struct CountingPacer final : console::Pacer {
    explicit CountingPacer(const bench::CountingSink& s) : sink(s) {}
    void pause(std::chrono::microseconds /*duration*/) override {
        bytes.push_back(sink.bytes);
        writes.push_back(sink.writes);
    }
    const bench::CountingSink& sink;
    std::vector<long> bytes;
    std::vector<long> writes;
};

// A screen as a scene leaves it: its frame, a passage and options.
void drawSceneLike(console::TextConsole& console) {
    console::NoPacer noPause;
    frame::openScene(console, noPause);
    for (int i = 0; i < 4; ++i) {
        console.printLine("Toimistosi on pieni ja pimeä. Pöydällä on puhelin ja kasa papereita.");
    }
    console.printLine();
    console.setColour(console::colour::yellow);
    console.printLine("1: Soita puhelimella");
    console.printLine("2: Lue paperit");
    console.printLine("3: Lähde ulos");
}

void measure(console::ColourMode mode, const char* name) {
    bench::CountingSink sink;
    terminal::Presenter presenter(sink, mode);
    bench::PresenterDisplay display(presenter);
    console::QueuedKeyboard keys;
    console::TextConsole console(display, keys);
    presenter.start();
    drawSceneLike(console);

    sink = bench::CountingSink{};
    CountingPacer pacer(sink);
    frame::openScene(console, pacer);
    const long wipeBytes = pacer.bytes.back();
    const long wipeWrites = pacer.writes.back();
    std::printf("%-14s wipe      %6ld bytes %5ld writes  %5.2f bytes/cell  %5.2f bytes/write\n",
                name, wipeBytes, wipeWrites, static_cast<double>(wipeBytes) / wipeCells,
                static_cast<double>(wipeBytes) / static_cast<double>(wipeWrites));
    std::printf("%-14s header    %6ld bytes %5ld writes\n", "", sink.bytes - wipeBytes,
                sink.writes - wipeWrites);
    std::printf(
        "%-14s openScene %6ld bytes %5ld writes  (%zu column pauses, %.1f bytes per column)\n", "",
        sink.bytes, sink.writes, pacer.bytes.size(),
        static_cast<double>(wipeBytes) / static_cast<double>(pacer.bytes.size()));
}

}  // namespace

int main() {
    std::printf("openScene through the presenter, over a scene's screen\n");
    std::printf("(wipe: %d one-cell prints; aim: at most 6 bytes per painted cell)\n", wipeCells);
    measure(console::ColourMode::trueColour, "24-bit colour");
    measure(console::ColourMode::sixteen, "16 colours");
    return 0;
}
