// Timing for the benchmarks: the best of a few runs of a step, and one line
// of figures against its target.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace bench {

inline double bestMs(int runs, const std::function<void()>& step) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

inline void report(const std::string& what, double ms, double targetMs) {
    std::printf("%-58s %9.1f ms  (target %5.0f ms) %s\n", what.c_str(), ms, targetMs,
                ms < targetMs ? "ok" : "SLOW");
}

}  // namespace bench
