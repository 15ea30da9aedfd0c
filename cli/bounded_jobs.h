#pragma once
// Runs one job per item on at most `jobs` threads at once, so a fleet of
// printers is served in parallel without opening a connection per printer
// all at the same time.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace kq::cli {

// Calls job(i) for every i below `count`; returns when all are done.
inline void runBounded(std::size_t jobs, std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::jthread> threads;
    const std::size_t workers = std::min(std::max<std::size_t>(jobs, 1), count);
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
}

}  // namespace kq::cli
