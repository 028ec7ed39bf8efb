#pragma once
// Runs fn(i) for i in [0, n) on up to `threads` threads; the order of the calls is not fixed, so fn
// must write only its own slot.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace assetgen {

template <typename Fn>
void parallelFor(size_t n, unsigned threads, Fn fn) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) fn(i);
    };
    unsigned count = std::max(1u, std::min<unsigned>(threads, unsigned(n)));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < count; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

}  // namespace assetgen
