/*
 * Reads and sleeps on CLOCK_MONOTONIC, so a time from monotonicNow() plus a delay is a deadline
 * for sleepUntil().
 */
#include "tune/MonotonicTime.h"

#include <cerrno>
#include <ctime>

namespace tune {

std::chrono::nanoseconds monotonicNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

void sleepUntil(std::chrono::nanoseconds deadline) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(deadline);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds.count());
    // The remainder below a second: 2.5 s gives 2 and 500000000.
    ts.tv_nsec = static_cast<long>((deadline - seconds).count());
    // The deadline is absolute, so a sleep broken by a signal restarts with the same ts and
    // doesn't lengthen.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace tune
