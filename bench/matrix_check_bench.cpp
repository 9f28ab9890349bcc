// Writes a 5000 x 5000 distance matrix (TAB separated, six decimals, about
// 225 MB) to a temporary file and checks it as the main window does before a
// Save. Reports wall time per check and the process's peak resident memory.
#include "matrix_check.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef KRV_GOOGLE_BENCHMARK
#include <benchmark/benchmark.h>
#endif

namespace {

constexpr int kPoints = 5000;

// Set by writeMatrix and then read by checkOnce and by main, which removes the file; g_fileBytes
// adds up every row written, so writeMatrix is meant to run once.
std::string g_path;
long g_fileBytes = 0;

// ru_maxrss is the process's high-water mark (in KiB on Linux), so it never falls between calls.
long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The path carries the process id, so runs at the same time do not share a file. Each row is built
// in memory, then written with one fwrite.
bool writeMatrix() {
    const char* dir = std::getenv("TMPDIR");
    g_path = std::string(dir ? dir : "/tmp") + "/krv_matrix_check_bench_" +
             std::to_string(getpid()) + ".txt";
    FILE* f = std::fopen(g_path.c_str(), "wb");
    if (!f)
        return false;
    std::string row;
    char cell[32];
    unsigned state = 12345u;
    for (int i = 0; i < kPoints; ++i) {
        row.clear();
        for (int j = 0; j < kPoints; ++j) {
            state = state * 1103515245u + 12345u;
            // The unsigned LCG wraps modulo 2^32; shifting drops its weakest low bits. For
            // example, 4321987 % 10000000 / 1e6 gives 4.321987, so off-diagonal values lie in [0,
            // 9.999999]; the diagonal is exactly 0.
            const double d = i == j ? 0.0 : (state >> 8) % 10000000 / 1000000.0;
            std::snprintf(cell, sizeof cell, j + 1 < kPoints ? "%.6f\t" : "%.6f\n", d);
            row += cell;
        }
        std::fwrite(row.data(), 1, row.size(), f);
        g_fileBytes += static_cast<long>(row.size());
    }
    return std::fclose(f) == 0;
}

// Passes only when the check finds the file valid and counts exactly kPoints rows.
bool checkOnce() {
    const krv::MatrixFileCheck r = krv::checkMatrixFile(g_path);
    return r.valid() && r.rows == kPoints;
}

#ifdef KRV_GOOGLE_BENCHMARK
void BM_CheckMatrix5000(benchmark::State& state) {
    for (auto _ : state)
        if (!checkOnce())
            state.SkipWithError("the matrix did not pass the check");
    state.SetBytesProcessed(state.iterations() * g_fileBytes);
    state.counters["file_MB"] = g_fileBytes / 1e6;
    state.counters["peak_rss_MB"] = peakRssKiB() / 1024.0;
}
BENCHMARK(BM_CheckMatrix5000)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace

int main(int argc, char** argv) {
    if (!writeMatrix()) {
        std::fprintf(stderr, "cannot write the matrix file\n");
        return 1;
    }
    // Taken after the file is written, so any rise in the final figure comes from the check alone.
    const long rssBefore = peakRssKiB();
    int status = 0;
#ifdef KRV_GOOGLE_BENCHMARK
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#else
    (void)argc;
    (void)argv;
    const auto start = std::chrono::steady_clock::now();
    status = checkOnce() ? 0 : 1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("check of %d x %d matrix (%.1f MB): %.2f s%s\n", kPoints, kPoints,
                g_fileBytes / 1e6, took.count(), status ? " (did not pass!)" : "");
#endif
    std::printf("file %.1f MB, peak RSS %.1f MB (%.1f MB after writing the file)\n",
                g_fileBytes / 1e6, peakRssKiB() / 1024.0, rssBefore / 1024.0);
    std::remove(g_path.c_str());
    return status;
}
