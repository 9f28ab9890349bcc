// Wall time and peak memory of the clustering engine on the 5000-point test
// matrix (SPMC and SC, default parameters), and the literal engine against the
// production one on 400 points. Each case runs in a child process of its own,
// so the peak resident memory (ru_maxrss) is that case's alone.
//
//   engine_bench [spmc5000] [sc5000] [compare400] [mcbound]
//
// With no case named, the first three run. mcbound (only when named, some
// minutes): SPMC at the most Monte-Carlo steps the form accepts with q 10
// and with the largest q (whose spin history takes the most memory), and SC
// with the largest q.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "engine/literal/spmc_run.h"
#include "number_format.h"
#include "generate_matrix.h"
#include "parameter_checks.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fixed in the parent before any fork, so that children name the same files.
std::string g_scratchPrefix;

std::string scratchPath(const std::string& name) { return g_scratchPrefix + name; }

// The generator's points, drawn from rand() as the workbench draws them; its
// coordinate trace on standard output is dropped.
std::vector<krv::Point2> quietPoints(const std::vector<krv::PointGroup>& groups) {
    std::fflush(stdout);
    std::cout.flush();
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    std::srand(1);  // the state of a fresh process, whatever ran before
    std::vector<krv::Point2> points = krv::generateTestPoints(groups);
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return points;
}

// The distances as the generator writes them (each followed by a blank),
// without its row-number column.
long writeMatrix(const std::string& path, const std::vector<krv::Point2>& points) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return -1;
    long bytes = 0;
    std::string line;
    for (const krv::Point2& p : points) {
        line.clear();
        for (const krv::Point2& q : points) {
            const double dx = p.x - q.x;
            const double dy = p.y - q.y;
            line += krv::formatG(std::sqrt(dx * dx + dy * dy));
            line += ' ';
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file);
        bytes += static_cast<long>(line.size());
    }
    return std::fclose(file) == 0 ? bytes : -1;
}

// What a case reports: label and value, in order.
using Rows = std::vector<std::pair<std::string, std::string>>;

// The unrounded wall time travels under this label and is not printed.
const char* const kWallKey = "#wall";

std::string fixed(double value, int decimals, const char* unit = "") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f%s", decimals, value, unit);
    return buffer;
}

// Times from the call: the status that ends reading and graph building, and
// each progress value (the start of every temperature, then the end).
class TimingObserver : public krv::RunObserver {
public:
    explicit TimingObserver(Clock::time_point start) : start_(start) {}
    void progress(int) override { progressAt.push_back(secondsSince(start_)); }
    void status(const char* text) override {
        if (std::strcmp(text, "Algorithm is running...") == 0) graphReady = secondsSince(start_);
    }
    double graphReady = -1;
    std::vector<double> progressAt;

private:
    Clock::time_point start_;
};

using Entry = krv::RunReport (*)(const krv::RunParameters&, const std::string&, const std::string&,
                                 krv::RunObserver&);

struct Timed {
    double wall;
    TimingObserver observer;
};

Timed timedRun(Entry entry, const krv::RunParameters& params, const std::string& matrix,
               const std::string& experiment) {
    std::ofstream(experiment, std::ios::binary | std::ios::trunc) << "H\n";
    const Clock::time_point start = Clock::now();
    Timed timed{0, TimingObserver(start)};
    entry(params, matrix, experiment, timed.observer);
    timed.wall = secondsSince(start);
    return timed;
}

Rows wallRows(double wall) {
    char raw[32];
    std::snprintf(raw, sizeof raw, "%.9g", wall);
    return {{kWallKey, raw}, {"wall", fixed(wall, 3, " s")}};
}

void addTemperatureRows(Rows& rows, const TimingObserver& o) {
    if (o.graphReady >= 0) rows.push_back({"read + graph", fixed(o.graphReady, 2, " s")});
    std::vector<double> steps;
    for (std::size_t i = 1; i < o.progressAt.size(); ++i)
        steps.push_back(o.progressAt[i] - o.progressAt[i - 1]);
    rows.push_back({"temperatures", std::to_string(steps.size())});
    if (steps.empty()) return;
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    rows.push_back({"per temperature median", fixed(median * 1000, 1, " ms")});
    rows.push_back({"per temperature min / max", fixed(sorted.front() * 1000, 1, " ms") + " / " +
                                                     fixed(sorted.back() * 1000, 1, " ms")});
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cases: each runs in the child and returns its rows.
struct Matrices {
    std::string big;    // 5000 points, the test matrix's three groups
    std::string small;  // 400 points, the groups scaled down
};

Rows spmc5000(const Matrices& m, const krv::RunParameters& params = krv::RunParameters()) {
    const std::string experiment = scratchPath("spmc5000.txt");
    const Timed t = timedRun(krv::runSpmc, params, m.big, experiment);
    std::remove(experiment.c_str());
    Rows rows = wallRows(t.wall);
    addTemperatureRows(rows, t.observer);
    return rows;
}

Rows sc5000(const Matrices& m, const krv::RunParameters& params = krv::RunParameters()) {
    const std::string experiment = scratchPath("sc5000.txt");
    const Timed t = timedRun(krv::runSc, params, m.big, experiment);
    // Node lines read "<index>: Size=...".
    std::istringstream lines(fileText(experiment));
    std::remove(experiment.c_str());
    int nodes = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(": Size=") != std::string::npos) ++nodes;
    Rows rows = wallRows(t.wall);
    rows.push_back({"nodes", std::to_string(nodes)});
    return rows;
}

// SPMC on the 400 points; the file is kept for the comparison. The literal
// engine needs a few seconds here with the defaults, so the temperatures
// need no limit.
Rows spmc400(Entry entry, const std::string& experiment, const Matrices& m) {
    const Timed t = timedRun(entry, krv::RunParameters(), m.small, experiment);
    Rows rows = wallRows(t.wall);
    addTemperatureRows(rows, t.observer);
    return rows;
}

// The most Monte-Carlo steps the form accepts. The spin history takes one
// bit plane per bit of q: the largest q the form accepts takes the most (31),
// q 10 four.
krv::RunParameters atMonteCarloBound(int q) {
    krv::RunParameters params;
    params.mcs = krv::maxMonteCarloSteps;
    params.q = q;
    return params;
}

struct ChildResult {
    bool ok;
    Rows rows;
    double peakMiB;
    double wall;  // seconds, unrounded
};

// Runs the case in a child; its engine traces go to /dev/null, its rows
// come back through a pipe.
ChildResult inChild(const std::function<Rows()>& run) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {false, {}, 0, 0};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) return {false, {}, 0, 0};
    if (pid == 0) {
        close(pipeEnds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::string out;
        for (const auto& row : run()) out += row.first + '\t' + row.second + '\n';
        const char* p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t n = write(pipeEnds[1], p, left);
            if (n <= 0) _exit(3);
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildResult result{WIFEXITED(status) && WEXITSTATUS(status) == 0, {},
                       usage.ru_maxrss / 1024.0, 0};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (line.compare(0, tab, kWallKey) == 0) {
            result.wall = std::atof(line.c_str() + tab + 1);
        } else {
            result.rows.push_back({line.substr(0, tab), line.substr(tab + 1)});
        }
    }
    return result;
}

void printRows(const std::string& name, const ChildResult& r) {
    Rows rows = r.rows;
    rows.push_back({"peak memory (ru_maxrss)", fixed(r.peakMiB, 1, " MiB")});
    if (!r.ok) rows.push_back({"FAILED", "the child did not finish normally"});
    for (std::size_t i = 0; i < rows.size(); ++i)
        std::printf("%-12s %-28s %s\n", i == 0 ? name.c_str() : "", rows[i].first.c_str(),
                    rows[i].second.c_str());
    std::fflush(stdout);
}

const std::vector<std::string> kCases = {"spmc5000", "sc5000", "compare400", "mcbound"};

bool named(const std::vector<std::string>& chosen, const std::string& name) {
    return std::find(chosen.begin(), chosen.end(), name) != chosen.end();
}

bool wanted(const std::vector<std::string>& chosen, const std::string& name) {
    return (chosen.empty() && name != "mcbound") || named(chosen, name);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (std::find(kCases.begin(), kCases.end(), name) == kCases.end()) {
            std::fprintf(stderr, "usage: %s [spmc5000] [sc5000] [compare400] [mcbound]\n",
                         argv[0]);
            return 2;
        }
        chosen.push_back(name);
    }

    const char* dir = std::getenv("TMPDIR");
    g_scratchPrefix = std::string(dir && *dir ? dir : "/tmp") + "/krv_engine_bench_" +
                      std::to_string(getpid()) + "_";
    Matrices m;
    int status = 0;
    if (wanted(chosen, "spmc5000") || wanted(chosen, "sc5000") || wanted(chosen, "mcbound")) {
        m.big = scratchPath("matrix5000.txt");
        const Clock::time_point start = Clock::now();
        const long bytes = writeMatrix(m.big, quietPoints(krv::testMatrixGroups()));
        if (bytes < 0) {
            std::fprintf(stderr, "cannot write %s\n", m.big.c_str());
            return 1;
        }
        std::printf("matrix 5000 x 5000: %.1f MB, written in %.1f s\n", bytes / 1e6,
                    secondsSince(start));
    }
    if (wanted(chosen, "compare400")) {
        m.small = scratchPath("matrix400.txt");
        if (writeMatrix(m.small, quietPoints({{80, 5, 100}, {160, 200, 400}, {160, 300, 500}})) <
            0) {
            std::fprintf(stderr, "cannot write %s\n", m.small.c_str());
            return 1;
        }
    }
    std::printf(
        "default parameters: k 5, mins 15, stabmin 4, q 10, MCS 200, threshold 0.7,\n"
        "T 0 to 1 in 110 steps (the loop goes on to 5 unless the stop rule ends it),\n"
        "Delta T_min 0.001, tolerance 5\n\n");
    std::printf("%-12s %-28s %s\n", "case", "measure", "value");

    if (wanted(chosen, "spmc5000")) {
        const ChildResult r = inChild([&] { return spmc5000(m); });
        printRows("spmc5000", r);
        status |= r.ok ? 0 : 1;
    }
    if (wanted(chosen, "sc5000")) {
        const ChildResult r = inChild([&] { return sc5000(m); });
        printRows("sc5000", r);
        status |= r.ok ? 0 : 1;
    }
    if (wanted(chosen, "compare400")) {
        const std::string literalFile = scratchPath("literal400.txt");
        const std::string fastFile = scratchPath("fast400.txt");
        const ChildResult literal =
            inChild([&] { return spmc400(krv::literal::runSpmc, literalFile, m); });
        printRows("literal400", literal);
        const ChildResult fast = inChild([&] { return spmc400(krv::runSpmc, fastFile, m); });
        printRows("fast400", fast);
        const bool same = literal.ok && fast.ok && fileText(literalFile) == fileText(fastFile);
        const double ratio = fast.wall > 0 ? literal.wall / fast.wall : 0;
        std::printf("%-12s %-28s %s\n", "compare400", "literal / fast",
                    fixed(ratio, 1, "x").c_str());
        std::printf("%-12s %-28s %s\n", "", "experiment files", same ? "identical" : "DIFFERENT");
        std::printf("%-12s %-28s %s\n", "", "temperatures", "not limited (defaults)");
        std::remove(literalFile.c_str());
        std::remove(fastFile.c_str());
        status |= same && literal.ok && fast.ok ? 0 : 1;
    }

    if (wanted(chosen, "mcbound")) {
        std::printf("\nat the bound of %d Monte-Carlo steps, other parameters the defaults:\n",
                    krv::maxMonteCarloSteps);
        const struct {
            const char* name;
            bool sc;
            int q;
        } bound[] = {{"spmc q 10", false, 10},
                     {"spmc q max", false, 2147483647},
                     {"sc q max", true, 2147483647}};
        for (const auto& b : bound) {
            const ChildResult r = inChild([&] {
                return b.sc ? sc5000(m, atMonteCarloBound(b.q)) : spmc5000(m, atMonteCarloBound(b.q));
            });
            printRows(b.name, r);
            status |= r.ok ? 0 : 1;
        }
    }

    if (!m.big.empty()) std::remove(m.big.c_str());
    if (!m.small.empty()) std::remove(m.small.c_str());
    return status;
}
