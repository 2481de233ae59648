// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <sys/types.h>

#include <chrono>
#include <string_view>

namespace bench {

// CPU time of a process, all its threads and those that have ended, as two sources give it:
// utime + stime of /proc/<pid>/stat, counted in clock ticks (10 ms here), and the process's CPU
// clock (clock_getcpuclockid), in nanoseconds. Both are read at once, with the wall time.
struct CpuSample {
    std::chrono::steady_clock::time_point at;
    double statSeconds = 0;
    double clockSeconds = 0;
};

CpuSample sampleCpu(pid_t pid);

// CPU time between two samples of the same process, per second of wall time.
struct CpuUse {
    double wallSeconds = 0;
    double statSeconds = 0;
    double clockSeconds = 0;
    [[nodiscard]] double statPercent() const { return 100.0 * statSeconds / wallSeconds; }
    [[nodiscard]] double clockPercent() const { return 100.0 * clockSeconds / wallSeconds; }
};

CpuUse cpuBetween(const CpuSample& from, const CpuSample& to);

// "  <label>  cpu x ms over y s: z % of a core (stat: ...)" on one line.
void printCpuUse(std::string_view label, const CpuUse& use);

// A number of /proc/<pid>/status: "VmHWM" and "VmRSS" in kB, "Threads"; -1 if unreadable.
long statusValue(pid_t pid, std::string_view field);

}  // namespace bench
