#include "connection/io/thread_interrupt_timer.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace kq {
namespace {

using std::chrono::nanoseconds;

// A real-time signal that nothing else in the program uses (glibc keeps the
// first ones below SIGRTMIN for itself).
int interruptSignal() {
    return SIGRTMIN + 5;
}

void doNothing(int) {}

void installHandlerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = doNothing;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: ending the call is the point
        ::sigaction(interruptSignal(), &action, nullptr);
    });
}

timespec toTimespec(nanoseconds ns) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ns);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((ns - seconds).count())};
}

// How often the signal repeats once the deadline has passed.
constexpr nanoseconds kRepeat = std::chrono::milliseconds{5};

}  // namespace

ThreadInterruptTimer::ThreadInterruptTimer(std::chrono::milliseconds after)
    : deadline_(std::chrono::steady_clock::now() + after) {
    installHandlerOnce();
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, interruptSignal());
    ::pthread_sigmask(SIG_UNBLOCK, &signal, nullptr);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = interruptSignal();
    event._sigev_un._tid = ::gettid();
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) return;
    itimerspec spec{};
    // A zero first expiry would disarm the timer instead of firing at once.
    spec.it_value = toTimespec(std::max<nanoseconds>(after, nanoseconds{1}));
    spec.it_interval = toTimespec(kRepeat);
    if (::timer_settime(timer_, 0, &spec, nullptr) != 0) {
        ::timer_delete(timer_);
        return;
    }
    armed_ = true;
}

ThreadInterruptTimer::~ThreadInterruptTimer() {
    // A signal still pending is handled (by doing nothing) as this call returns.
    if (armed_) ::timer_delete(timer_);
}

}  // namespace kq
