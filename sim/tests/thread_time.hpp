#pragma once

// The processor time of the calling thread, by which the tests bound work. A clock on the wall
// also counts the turns of every other program on a busy machine; this counts only the thread's
// own.

#include "support/numbers.hpp"

#include <chrono>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <time.h>
#endif

namespace sim::timing {

inline std::chrono::nanoseconds thread_time() {
#ifdef _WIN32
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    const auto ticks = [](FILETIME time) { // of 100 ns
        return u64{time.dwHighDateTime} << 32U | time.dwLowDateTime;
    };
    return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
}

/// The processor time of the calling thread that `work` takes.
std::chrono::nanoseconds thread_time_of(auto&& work) {
    const std::chrono::nanoseconds start = thread_time();
    work();
    return thread_time() - start;
}

} // namespace sim::timing
