// Time and peak memory of the engine's matrix reading (line count, then the
// number stream) on two files written to a temporary folder:
//   token200mb  one line of 200,000,000 digits (one number, beyond the range)
//   matrix5000  5000 x 5000 distances with six decimals, blank separated
// Each case runs in a child process, so its peak resident memory is its own.
//
//   matrix_reading_bench [token200mb] [matrix5000]    (both when none is named)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "child_run.h"
#include "matrix_reading.h"

namespace {

std::string scratchPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/krv_matrix_reading_bench_" +
           std::to_string(getpid()) + "_" + name;
}

bool writeToken(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const std::string block(1 << 20, '7');
    for (long written = 0; written < 200000000; written += static_cast<long>(block.size()))
        std::fwrite(block.data(), 1, std::min<long>(block.size(), 200000000 - written), f);
    return std::fclose(f) == 0;
}

bool writeMatrix(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::string row;
    char cell[32];
    unsigned state = 12345u;
    for (int i = 0; i < 5000; ++i) {
        row.clear();
        for (int j = 0; j < 5000; ++j) {
            state = state * 1103515245u + 12345u;
            const double d = i == j ? 0.0 : (state >> 8) % 10000000 / 1000000.0;
            std::snprintf(cell, sizeof cell, j + 1 < 5000 ? "%.6f " : "%.6f\n", d);
            row += cell;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

// Counts the lines, then reads lines x lines numbers row by row, as a run
// does; the sum of the values.
double readAsARun(const std::string& path) {
    const long lines = krv::countLines(path);
    krv::MatrixNumberStream numbers(path);
    std::vector<double> row(static_cast<std::size_t>(lines));
    double checksum = 0;
    for (long x = 0; x < lines; ++x) {
        numbers.readRow(row.data(), static_cast<int>(lines));
        for (double v : row) checksum += v;
    }
    return checksum;
}

int runCase(const char* name, bool (*writeFile)(const std::string&)) {
    const std::string path = scratchPath(name);
    if (!writeFile(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const bench::ChildRun run = bench::runInChild([&path] {
        char sum[64];
        std::snprintf(sum, sizeof sum, "%g", readAsARun(path));
        return std::string(sum);
    });
    std::remove(path.c_str());
    if (!run.ok) {
        std::printf("%-12s FAILED\n", name);
        return 1;
    }
    std::printf("%-12s %8.3f s  peak memory %7.1f MiB  (sum of values %s)\n", name, run.seconds,
                run.peakMiB, run.result.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    struct Case {
        const char* name;
        bool (*write)(const std::string&);
    };
    const Case cases[] = {{"token200mb", writeToken}, {"matrix5000", writeMatrix}};
    int status = 0;
    for (const Case& c : cases) {
        bool chosen = argc == 1;
        for (int i = 1; i < argc; ++i) chosen = chosen || std::strcmp(argv[i], c.name) == 0;
        if (chosen) status |= runCase(c.name, c.write);
    }
    return status;
}
