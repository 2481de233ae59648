// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Bytes and writes per credits roll frame through the real presenter into a counting sink. The
// roll runs headless on the virtual clock; its key poll at the end of each frame marks the frame.
#include <cstdio>
#include <vector>

#include "bench/CountingSink.h"
#include "console/Colours.h"
#include "console/Keyboard.h"
#include "console/TextConsole.h"
#include "shell/CreditsRoll.h"
#include "shell/RunState.h"
#include "terminal/Presenter.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"

namespace {

constexpr int framesPerPass = 53;
constexpr int phaseOneFrames = 26;
// The run's empty pass, every one of the eight rows, and row 1 once more.
constexpr int passes = 10;

// No key until the last frame's poll; notes the sink's count at every poll.
struct FrameCountingKeyboard final : console::Keyboard {
    FrameCountingKeyboard(const bench::CountingSink& s, int frames) : sink(s), lastFrame(frames) {}
    console::Key poll() override {
        bytes.push_back(sink.bytes);
        writes.push_back(sink.writes);
        return static_cast<int>(bytes.size()) == lastFrame ? console::Key::character(U'k')
                                                           : console::Key{};
    }
    console::Key wait() override { throw console::InputEnded(); }
    const bench::CountingSink& sink;
    int lastFrame;
    std::vector<long> bytes;
    std::vector<long> writes;
};

struct Tally {
    long bytes = 0;
    long writes = 0;
    int frames = 0;
    void add(long b, long w) {
        bytes += b;
        writes += w;
        ++frames;
    }
    void print(const char* what) const {
        std::printf("  %-34s %4d frames %7.1f bytes %5.2f writes per frame\n", what, frames,
                    static_cast<double>(bytes) / frames, static_cast<double>(writes) / frames);
    }
};

void measure(console::ColourMode mode, const char* name) {
    bench::CountingSink sink;
    terminal::Presenter presenter(sink, mode);
    bench::PresenterDisplay display(presenter);
    FrameCountingKeyboard keys(sink, passes * framesPerPass);
    console::TextConsole console(display, keys);
    tune::VirtualClock clock;
    tune::SilentVoice voice;
    tune::TunePlayer player(clock, voice);
    console::NoPacer pacer;
    shell::Services services{console, player, pacer};
    shell::RunState run;
    presenter.start();
    // As the menu leaves it: the roll's first clear then changes every cell that shows text.
    console.setColour(console::colour::lightRed, console::colour::black);
    console.clearScreen();
    console.locate(6, 20);
    console.printLine("1: Peliin!");
    const long startBytes = sink.bytes;
    const long startWrites = sink.writes;
    shell::runCreditsRoll(services, run);

    Tally emptyPass;
    Tally firstOfPass;
    Tally phaseOne;
    Tally phaseTwo;
    Tally named;
    long lastBytes = startBytes;
    long lastWrites = startWrites;
    for (std::size_t i = 0; i < keys.bytes.size(); ++i) {
        const long b = keys.bytes[i] - lastBytes;
        const long w = keys.writes[i] - lastWrites;
        lastBytes = keys.bytes[i];
        lastWrites = keys.writes[i];
        const auto frame = static_cast<int>(i) % framesPerPass;
        if (static_cast<int>(i) < framesPerPass) {
            emptyPass.add(b, w);
            continue;
        }
        named.add(b, w);
        if (frame == 0) {
            firstOfPass.add(b, w);
        } else if (frame < phaseOneFrames) {
            phaseOne.add(b, w);
        } else {
            phaseTwo.add(b, w);
        }
    }
    std::printf("%s\n", name);
    named.print("every frame of the named passes");
    firstOfPass.print("  first of a pass (with the clear)");
    phaseOne.print("  rest of phase one (with title)");
    phaseTwo.print("  phase two (no title)");
    emptyPass.print("the run's first, empty pass");
}

}  // namespace

int main() {
    std::printf("Credits roll frames through the presenter (%d passes of %d frames)\n", passes,
                framesPerPass);
    measure(console::ColourMode::trueColour, "24-bit colour");
    measure(console::ColourMode::sixteen, "16 colours");
    return 0;
}
