#pragma once
// Bounds a blocking system call that has no time-out of its own, such as
// tcdrain() on a port whose printer holds off flow control. From the deadline
// on, the thread that made the timer receives a signal whose handler does
// nothing: the call in progress returns EINTR. The signal repeats every few
// milliseconds, so a call that starts just after one is still interrupted.

#include <time.h>

#include <chrono>

namespace kq {

class ThreadInterruptTimer {
public:
    explicit ThreadInterruptTimer(std::chrono::milliseconds after);
    ~ThreadInterruptTimer();
    ThreadInterruptTimer(const ThreadInterruptTimer&) = delete;
    ThreadInterruptTimer& operator=(const ThreadInterruptTimer&) = delete;

    // False when the system gave no timer: then nothing interrupts the thread.
    bool armed() const { return armed_; }
    // The deadline has passed, so an EINTR now means the time is up.
    bool expired() const { return std::chrono::steady_clock::now() >= deadline_; }

private:
    std::chrono::steady_clock::time_point deadline_;
    timer_t timer_{};
    bool armed_ = false;
};

}  // namespace kq
