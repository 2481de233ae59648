#include "tune/RealClock.h"

#include "tune/MonotonicTime.h"

namespace tune {

RealClock::RealClock() : timeline_{monotonicNow()}, thread_([this] { run(); }) {}

RealClock::~RealClock() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RealClock::start(TickHandler& handler) {
    {
        const std::lock_guard lock(mutex_);
        handler_ = &handler;
        startRequested_ = true;
    }
    wake_.notify_all();
}

void RealClock::waitForTick(std::unique_lock<std::mutex>& lock, std::condition_variable& changed) {
    changed.wait(lock);
}

void RealClock::stop() {
    std::unique_lock lock(mutex_);
    handler_ = nullptr;
    startRequested_ = false;
    wake_.wait(lock, [this] { return !inTick_; });
}

void RealClock::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || startRequested_; });
        if (quit_) return;
        startRequested_ = false;
        // The next tick of the fixed grid: at most one period from the start request.
        std::uint64_t n = timeline_.tickAt(monotonicNow()) + 1;
        for (;;) {
            lock.unlock();
            sleepUntil(timeline_.timeOf(n));
            lock.lock();
            if (quit_ || handler_ == nullptr) break;
            TickHandler* handler = handler_;
            inTick_ = true;
            lock.unlock();
            // A late wakeup runs the missed ticks back to back: the count never slips.
            const bool more = handler->tick(n);
            lock.lock();
            inTick_ = false;
            wake_.notify_all();
            if (!more) break;
            ++n;
        }
    }
}

}  // namespace tune
