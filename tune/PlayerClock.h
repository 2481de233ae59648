#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tune {

// 582.6 ticks per second: one tick is 2048 periods of the 1,193,180 Hz PC timer clock.
inline constexpr double timerHz = 1193180.0;
inline constexpr double ticksPerSecond = timerHz / 2048.0;

// What the clock drives once per tick.
class TickHandler {
public:
    virtual ~TickHandler() = default;
    // Performs one tick; returns false once the player has gone idle, which stops the clock.
    virtual bool tick() = 0;
};

// The player's clock. A real clock ticks on its own thread; a virtual clock ticks only when a
// waiting caller lets time pass, so tests run every timing rule to the tick without sleeping.
class PlayerClock {
public:
    virtual ~PlayerClock() = default;
    // Starts ticking if stopped; the first tick comes one tick period after the call.
    virtual void start(TickHandler& handler) = 0;
    // Called by a caller that waits, holding `lock` on the state that tick() changes; returns
    // after time has passed (at least one tick, or a wakeup on `changed`). The caller rechecks.
    virtual void waitForTick(std::unique_lock<std::mutex>& lock,
                             std::condition_variable& changed) = 0;
};

}  // namespace tune
