// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// CPU time and peak memory of the real game waiting at the title menu in a pseudo-terminal.
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/PtySession.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the process in nanoseconds, from its CPU clock: that keeps the time of threads that
// have ended, which a sum over the live threads' schedstat loses (the figure could go negative).
long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    clockid_t clock{};
    timespec t{};
    if (::clock_getcpuclockid(pid, &clock) == 0 && ::clock_gettime(clock, &t) == 0) {
        total = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    return total;
}

// Times any thread of the process woke up and went back to sleep.
long long wakeUps(pid_t pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                total += std::stoll(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

std::string statusField(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            std::istringstream fields(line.substr(name.size() + 1));
            std::string value;
            std::string unit;
            fields >> value >> unit;
            value += ' ';
            value += unit;
            return value;
        }
    }
    return "?";
}

}  // namespace

int main() {
    e2e::PtySession game(KORVALANTIS_BINARY);
    if (!game.waitForText(10, 1, "Wanna see/hear the intro? Y/N")) {
        std::fprintf(stderr, "the intro question did not appear\n");
        return 1;
    }
    game.send("n");
    if (!game.waitForText(10, 20, "5: Lopeta")) {
        std::fprintf(stderr, "the title menu did not appear\n");
        return 1;
    }
    // Start-up work still running on the game's other threads (the voice opening its device)
    // is not idling: let it finish first.
    game.waitUntil([](const e2e::VtermScreen&) { return false; }, std::chrono::seconds(1));
    constexpr auto span = std::chrono::seconds(3);
    const long long cpuBefore = cpuNanoseconds(game.pid());
    const long long wakeUpsBefore = wakeUps(game.pid());
    const auto start = Clock::now();
    game.waitUntil([](const e2e::VtermScreen&) { return false; }, span);
    const long long cpuAfter = cpuNanoseconds(game.pid());
    const long long wakeUpsAfter = wakeUps(game.pid());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(cpuAfter - cpuBefore) / 1e9;

    std::printf("Idle at the title menu for %.2f s (aim: under 0.1%% of a core)\n", seconds);
    std::printf("  CPU time %.3f ms in all threads: %.4f%% of a core, %.1f us per second\n",
                cpuSeconds * 1e3, 100.0 * cpuSeconds / seconds, 1e6 * cpuSeconds / seconds);
    std::printf("  %lld wake-ups while idle; %.3f ms of CPU since the start\n",
                wakeUpsAfter - wakeUpsBefore, static_cast<double>(cpuAfter) / 1e6);
    std::printf("  peak RSS %s, now %s, threads %s\n", statusField(game.pid(), "VmHWM").c_str(),
                statusField(game.pid(), "VmRSS").c_str(),
                statusField(game.pid(), "Threads").c_str());
    game.send("5");
    game.waitForExit();
    return 0;
}
