// Time and peak memory of the engine's matrix reading (line count, then the
// number stream) on two files written to a temporary folder:
//   token200mb  one line of 200,000,000 digits (one number, beyond the range)
//   matrix5000  5000 x 5000 distances with six decimals, blank separated
// Each case runs in a child process, so its peak resident memory is its own.
//
//   matrix_reading_bench [token200mb] [matrix5000]    (both when none is named)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/matrix_reading.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// Counts the lines, then reads lines x lines numbers row by row, as a run does.
double readAsARun(const std::string& path, double& checksum) {
    const Clock::time_point start = Clock::now();
    const long lines = krv::countLines(path);
    krv::MatrixNumberStream numbers(path);
    std::vector<double> row(static_cast<std::size_t>(lines));
    checksum = 0;
    for (long x = 0; x < lines; ++x) {
        numbers.readRow(row.data(), static_cast<int>(lines));
        for (double v : row) checksum += v;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int runCase(const char* name, bool (*writeFile)(const std::string&)) {
    const std::string path = scratchPath(name);
    if (!writeFile(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::fflush(stdout);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        double checksum = 0;
        const double seconds = readAsARun(path, checksum);
        char text[128];
        const int n = std::snprintf(text, sizeof text, "%.3f %g", seconds, checksum);
        _exit(write(pipeEnds[1], text, static_cast<std::size_t>(n)) == n ? 0 : 3);
    }
    close(pipeEnds[1]);
    char text[128] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::remove(path.c_str());
    double seconds = 0, checksum = 0;
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text, "%lf %lf", &seconds, &checksum) != 2) {
        std::printf("%-12s FAILED\n", name);
        return 1;
    }
    std::printf("%-12s %8.3f s  peak memory %7.1f MiB  (sum of values %g)\n", name, seconds,
                usage.ru_maxrss / 1024.0, checksum);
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
