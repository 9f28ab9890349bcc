// Runs that cannot complete. A full disk or a file-size limit: the run stops
// at the first line the experiment file does not take, says so, and the file
// keeps the complete lines before it. Memory that cannot be had: the run ends
// with its report, and the next run goes on. Limits are set in a child
// process (for files with SIGXFSZ ignored, so that a write fails instead of
// ending the process).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine.h"
#include "engine/support/run_outcome.h"
#include "experiment_header.h"
#include "support/file_faults.h"
#include "support/files.h"
#include "support/run_program.h"
#include "parameter_checks.h"

namespace {


// 30 points in three groups.
std::string groupsMatrix() {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 30; ++i) {
        std::vector<double> row;
        for (int j = 0; j < 30; ++j) {
            const double a = (i % 3) * 4 + i * 0.05, b = (j % 3) * 4 + j * 0.05;
            row.push_back(a > b ? a - b : b - a);
        }
        rows.push_back(row);
    }
    return krvtest::matrixText(rows);
}

struct Child {
    int status = -1;     // exit status, -1 when it did not exit normally
    std::string errors;  // what it wrote on standard error
};

// Runs body in a child whose resource (files, address space) is limited to
// `limit` bytes.
Child withLimit(int resource, long limit, const std::function<int()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        getrlimit(resource, &r);
        r.rlim_cur = static_cast<rlim_t>(limit);
        if (setrlimit(resource, &r) != 0) _exit(99);
        _exit(body());
    }
    close(pipeEnds[1]);
    Child child;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        child.errors.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) child.status = WEXITSTATUS(status);
    return child;
}

Child withFileLimit(long limit, const std::function<int()>& body) {
    return withLimit(RLIMIT_FSIZE, limit, body);
}

// The complete lines of text that fit into `limit` bytes.
std::string wholeLinesWithin(const std::string& text, long limit) {
    const std::size_t end = text.rfind('\n', static_cast<std::size_t>(limit) - 1);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

using Entry = krv::RunReport (*)(const krv::RunParameters&, const std::string&,
                                 const std::string&, krv::RunObserver&);

struct EntryCase {
    const char* name;
    Entry entry;
    bool spmc;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryUnderFileLimit : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryUnderFileLimit, StopsAtTheFirstLineThatDoesNotFit) {
    const EntryCase& c = GetParam();
    krvtest::ScratchDir dir;
    const std::string matrix =
        c.spmc ? dir.path("m.txt") : dir.fixture("sc/chain_of_groups_matrix.txt");
    if (c.spmc) krvtest::writeFile(matrix, groupsMatrix());
    krv::RunParameters params;
    if (c.spmc) {
        params.mcs = 20;
        params.mins = 3;  // on until every point stands alone
    } else {
        params = {1, 3, 2, 1, 1, 0.7, 0, 1, 2, 0.001, 5};
    }
    const std::string header = c.spmc ? "[Input]\n...\n[Results 1]\n" : "[Input]\n...\n[Results]\n";

    // The whole file, without a limit.
    krv::RunObserver silent;
    krvtest::writeFile(dir.path("full.txt"), header);
    ASSERT_EQ(c.entry(params, matrix, dir.path("full.txt"), silent).failure.kind,
              krv::FailureKind::None);
    const std::string full = krvtest::readFile(dir.path("full.txt"));
    ASSERT_GT(full.size(), header.size() + 200);

    const long size = static_cast<long>(full.size());
    const long headerSize = static_cast<long>(header.size());
    const long middle = static_cast<long>(full.rfind('\n', full.size() / 2)) + 1;
    for (long limit : {headerSize, headerSize + 3, middle, middle + 1, size - 1}) {
        SCOPED_TRACE("limit " + std::to_string(limit) + " of " + std::to_string(size));
        const std::string path = dir.path("limited.txt");
        krvtest::writeFile(path, header);
        const Child child = withFileLimit(limit, [&] {
            krv::RunObserver quiet;
            const krv::RunReport r = c.entry(params, matrix, path, quiet);
            return r.failure.kind == krv::FailureKind::WriteFailed && r.failure.error == EFBIG ? 0 : 1;
        });
        EXPECT_EQ(child.status, 0) << "the run did not report the failed write";
        EXPECT_EQ(krvtest::readFile(path), wholeLinesWithin(full, limit));
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, EntryUnderFileLimit,
                         ::testing::Values(EntryCase{"Spmc", &krv::runSpmc, true},
                                           EntryCase{"Sc", &krv::runSc, false}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                             return std::string(info.param.name);
                         });

// Files that take nothing: devices, FIFOs (one without a reader, which a
// blocking open would wait on for ever), a folder, a path in no folder, and
// no file at all (deleted since Save, or a link to nothing), which the run
// must not make: it would hold results without their header. Each is refused
// before the matrix is even counted (this one has more lines than a run
// takes), so nothing is simulated; the message names the file and why.
TEST(EntryWriteFailure, FilesThatTakeNothing) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), std::string(krv::maxindex + 1, '\n'));
    const file_faults::NotRegularFiles refused(dir.folder());
    ASSERT_TRUE(refused.made());
    ASSERT_EQ(symlink(dir.path("nowhere").c_str(), dir.path("dangling").c_str()), 0);
    struct Target {
        std::string path;
        krv::FailureKind kind;
        int error;
        std::string reason;
    };
    const std::string missing = "No such file or directory";
    std::vector<Target> targets = {
        {"/dev/full", krv::FailureKind::NotRegularFile, EINVAL, "not a regular file"},
        {dir.path("none/e.txt"), krv::FailureKind::CannotOpen, ENOENT, missing},
        {dir.path("deleted.txt"), krv::FailureKind::CannotOpen, ENOENT, missing},
        {dir.path("dangling"), krv::FailureKind::CannotOpen, ENOENT, missing},
    };
    for (const auto& e : refused.entries())
        targets.push_back({e.path, krv::FailureKind::NotRegularFile, e.error, e.reason});
    const std::set<std::string> before = file_faults::entries(dir.folder());
    for (Entry entry : {&krv::runSpmc, &krv::runSc}) {
        for (const Target& t : targets) {
            SCOPED_TRACE(t.path);
            krvtest::Recorder recorder;
            const krv::RunReport r = entry(krv::RunParameters(), dir.path("m.txt"), t.path, recorder);
            EXPECT_EQ(r.failure.kind, t.kind);
            EXPECT_EQ(r.failure.error, t.error);
            EXPECT_EQ(r.lines, 0);
            EXPECT_EQ(recorder.events, "");
            EXPECT_EQ(krv::runFailureMessage(r, t.path), "The experiment file '" + t.path +
                                                             "' could not be written (" + t.reason +
                                                             ").\nThe run has been stopped.");
        }
    }
    EXPECT_TRUE(refused.untouched());
    EXPECT_EQ(file_faults::entries(dir.folder()), before);  // no file made
    EXPECT_FALSE(std::filesystem::exists(dir.path("nowhere")));
}

// The status texts of SPMC: "Calculations have been completed" only when
// they were; neither a file refused at its open (before the run, which then
// says nothing) nor one that takes no line (a file-size limit at the
// header's length) gets it.
TEST(EntryWriteFailure, SpmcClaimsNoCompletion) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), groupsMatrix());
    const std::string header = "[Input]\n...\n[Results 1]\n";
    krvtest::writeFile(dir.path("e.txt"), header);
    struct Case {
        std::string path;
        long limit;
        std::vector<std::string> texts;
    };
    const Case cases[] = {{"/dev/full", 1L << 30, {}},
                          {dir.path("e.txt"), static_cast<long>(header.size()), {"Algorithm is running..."}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Child child = withFileLimit(c.limit, [&] {
            struct Texts : krv::RunObserver {
                void status(const char* text) override { seen.push_back(text); }
                std::vector<std::string> seen;
            } texts;
            krv::RunParameters params;
            params.mcs = 20;
            const krv::RunReport r = krv::runSpmc(params, dir.path("m.txt"), c.path, texts);
            return r.failure && texts.seen == c.texts ? 0 : 1;
        });
        EXPECT_EQ(child.status, 0);
    }
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), header);
}

// A spin history of some 30 GB cannot be had within 2 GB of address space:
// both entries end with OutOfMemory, and the next run of the same process
// completes.
TEST(EntryOutOfMemory, EndsTheRunAndTheNextRunGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation instead of throwing";
#endif
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), groupsMatrix());
    for (Entry entry : {&krv::runSpmc, &krv::runSc}) {
        const Child child = withLimit(RLIMIT_AS, 2L << 30, [&] {
            krv::RunObserver silent;
            krv::RunParameters params;
            params.mcs = 2147483647;
            krvtest::writeFile(dir.path("e.txt"), "");
            if (entry(params, dir.path("m.txt"), dir.path("e.txt"), silent).failure.kind !=
                krv::FailureKind::OutOfMemory)
                return 1;
            params.mcs = 20;
            return entry(params, dir.path("m.txt"), dir.path("e.txt"), silent).failure.kind ==
                           krv::FailureKind::None
                       ? 0
                       : 2;
        });
        EXPECT_EQ(child.status, 0) << (entry == &krv::runSpmc ? "spmc" : "sc");
    }
}

TEST(RunFailureMessage, SaysWhyTheRunStopped) {
    const auto report = [](krv::FailureKind kind, long lines, int error) {
        krv::RunReport r;
        r.failure = {kind, error, ""};
        r.lines = lines;
        return r;
    };
    const std::string path = "/tmp/e.txt";
    EXPECT_EQ(krv::runFailureMessage(report(krv::FailureKind::None, 30, 0), path), "");
    EXPECT_EQ(krv::runFailureMessage(report(krv::FailureKind::TooMany, 5001, 0), path),
              "The expected number of points, NP = 5001 exceeds the maximal allowable number of "
              "points, maxindex = 5000\nThe run has been stopped.");
    EXPECT_EQ(krv::runFailureMessage(report(krv::FailureKind::WriteFailed, 30, ENOSPC), path),
              "The experiment file '/tmp/e.txt' could not be written (No space left on "
              "device).\nThe run has been stopped.");
    EXPECT_EQ(krv::runFailureMessage(report(krv::FailureKind::OutOfMemory, 0, 0), path),
              "There is not enough memory for this run.\nThe run has been stopped.");
    EXPECT_EQ(krv::runFailureMessage(report(krv::FailureKind::InvalidParameters, 30, 0), path),
              "The parameters allow no run: 'k nearest neighbors' is below 1, or the temperature "
              "step does not advance the temperature.\nThe run has been stopped.");
}

// The driver under the limit: exit status 1, the reason on standard error,
// and the lines that fit.
TEST(DriverWriteFailure, ExitsWithStatusOneAndSaysWhy) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), groupsMatrix());
    const krv::ParameterTexts texts = {"5", "15", "4", "10", "20", "0.7",
                                       "0", "1",  "110", "0.001", "5"};
    const auto run = [&](const std::string& experiment, rlim_t limit) {
        std::vector<std::string> argv = {krvtest::builtFile("krv-engine"), "spmc",
                                         dir.path("m.txt"), experiment};
        argv.insert(argv.end(), texts.begin(), texts.end());
        krvtest::ProgramOptions options;
        options.captureErrors = true;
        options.fileSizeLimit = limit;
        return krvtest::runProgram(argv, options);
    };
    ASSERT_EQ(run(dir.path("full.txt"), 1L << 30).status, 0);
    const std::string full = krvtest::readFile(dir.path("full.txt"));
    const long header = static_cast<long>(
        krv::formatExperimentHeader(texts, dir.path("m.txt"), krv::Method::Spmc).size());
    ASSERT_GT(full.size(), static_cast<std::size_t>(header + 100));

    const long limit = header + 100;
    const std::string path = dir.path("e.txt");
    const krvtest::ProgramRun child = run(path, static_cast<rlim_t>(limit));
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(child.errors, "krv-engine: The experiment file '" + path +
                                "' could not be written (File too large).\n"
                                "krv-engine: The run has been stopped.\n");
    EXPECT_EQ(krvtest::readFile(path), wholeLinesWithin(full, limit));
}

}  // namespace
