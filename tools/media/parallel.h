// Runs a painter's rows on several threads. Each row is computed by one thread from its own
// coordinates only, so the picture comes out the same as from a plain loop.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

template <typename RowFunction>
void ParallelRows(int rows, const RowFunction& paintRow) {
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < cores; ++i) {
        workers.emplace_back([&] {
            for (int y = next++; y < rows; y = next++) paintRow(y);
        });
    }
}
