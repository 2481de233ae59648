// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "bench/ProcStats.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace bench {

namespace {

std::string procPath(pid_t pid) {
    return "/proc/" + std::to_string(pid);
}

double statCpuSeconds(pid_t pid) {
    std::ifstream in(procPath(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command name may hold spaces; the fields counted below start after its ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // State is field 3 of the line; utime and stime are fields 14 and 15.
    for (int i = 3; i < 14; ++i) fields >> field;
    long long utime = 0;
    long long stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Unlike a sum over /proc/<pid>/task, this keeps the time of threads that have ended.
double clockCpuSeconds(pid_t pid) {
    clockid_t clock{};
    timespec t{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

CpuSample sampleCpu(pid_t pid) {
    CpuSample sample;
    sample.statSeconds = statCpuSeconds(pid);
    sample.clockSeconds = clockCpuSeconds(pid);
    sample.at = std::chrono::steady_clock::now();
    return sample;
}

CpuUse cpuBetween(const CpuSample& from, const CpuSample& to) {
    return {std::chrono::duration<double>(to.at - from.at).count(),
            to.statSeconds - from.statSeconds, to.clockSeconds - from.clockSeconds};
}

void printCpuUse(std::string_view label, const CpuUse& use) {
    std::printf("  %-30.*s cpu %8.2f ms in %6.2f s: %7.3f %% of a core  (stat: %.0f ms, %.2f %%)\n",
                static_cast<int>(label.size()), label.data(), use.clockSeconds * 1e3,
                use.wallSeconds, use.clockPercent(), use.statSeconds * 1e3, use.statPercent());
}

long statusValue(pid_t pid, std::string_view field) {
    std::ifstream in(procPath(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

}  // namespace bench
