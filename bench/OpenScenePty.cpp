// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Wall time of openScene through the real terminal on a pseudo-terminal: with the real pacer
// (160 column pauses of 1.8 ms) and with no pause at all, which leaves the drawing alone. The
// other end of the pty is drained by a thread of its own, as a terminal emulator would read it.
//   open_scene_pty [--quick]
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ratio>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/Summary.h"
#include "console/Pacer.h"
#include "console/TextConsole.h"
#include "frame/SceneFrame.h"
#include "frame/Sweep.h"
#include "frame/Wipe.h"
#include "posix/MonotonicClock.h"
#include "posix/Signals.h"
#include "posix/SleepPacer.h"
#include "terminal/Terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int columnPauses = 160;

// Reads the master side until told to stop; counts what arrived.
class Drain {
  public:
    explicit Drain(int master) : master_(master), thread_([this] { run(); }) {}
    ~Drain() {
        stop_ = true;
        thread_.join();
    }
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    [[nodiscard]] long bytes() const { return bytes_.load(); }

  private:
    void run() {
        std::array<char, 65536> buffer{};
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) continue;
            const ssize_t n = ::read(master_, buffer.data(), buffer.size());
            if (n > 0) bytes_ += n;
        }
    }
    int master_;
    std::atomic<bool> stop_{false};
    std::atomic<long> bytes_{0};
    std::thread thread_;
};

std::vector<double> timeOpenScene(console::TextConsole& console, console::Pacer& pacer, int times) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        // A scene's text and a moment of reading between two openings, as in play.
        console.printLine("Toimistosi on pieni ja pimeä.");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = Clock::now();
        frame::openScene(console, pacer);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return ms;
}

void print(const char* what, const bench::Summary& s) {
    std::printf("  %-34s mean %7.2f ms  p50 %7.2f  min %7.2f  max %7.2f  (%zu runs)\n", what,
                s.mean, s.p50, s.min, s.max, s.count);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
    const int times = quick ? 5 : 20;
    posix::blockTerminalSignals();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        return 1;
    }
    std::vector<double> paced;
    std::vector<double> unpaced;
    long drained = 0;
    {
        Drain drain(master);
        const posix::MonotonicClock clock;
        {
            terminal::Terminal terminal(
                {.input = slave, .output = slave, .colours = console::ColourMode::trueColour},
                clock);
            console::TextConsole console(terminal, terminal);
            console::NoPacer noPause;
            frame::openScene(console, noPause);  // warm up: first paint of every cell
            posix::SleepPacer pacer;
            paced = timeOpenScene(console, pacer, times);
            unpaced = timeOpenScene(console, noPause, times);
            terminal.finish();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        drained = drain.bytes();
    }
    ::close(slave);
    ::close(master);

    const double pauses = columnPauses * static_cast<double>(frame::sweepColumnPause.count()) / 1e3;
    const bench::Summary withPacer = bench::summarise(paced);
    const bench::Summary drawing = bench::summarise(unpaced);
    std::printf(
        "openScene on a pseudo-terminal, 24-bit colour (%d column pauses of %.1f ms = %.0f ms)\n",
        columnPauses, static_cast<double>(frame::sweepColumnPause.count()) / 1e3, pauses);
    print("with the real pacer", withPacer);
    std::printf("  %-34s mean %7.2f ms  max %7.2f\n", "  beyond the pauses",
                withPacer.mean - pauses, withPacer.max - pauses);
    print("drawing alone (no pause)", drawing);
    std::printf("  %-34s %7.1f us of the %.0f us pause\n", "  drawing per column step",
                1e3 * drawing.mean / columnPauses,
                static_cast<double>(frame::sweepColumnPause.count()));
    std::printf("  %ld bytes read at the other end\n", drained);
    return 0;
}
