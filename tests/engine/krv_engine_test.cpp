// The headless driver, run as a separate process as benchmarks run it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "experiment_header.h"
#include "support/file_faults.h"
#include "support/files.h"
#include "support/run_program.h"

namespace {

// The built krv-engine binary goes first in argv, followed by the given arguments, and it is run
// as a child process with the options (stderr capture, file-size limit).
krvtest::ProgramRun driverRun(const std::vector<std::string>& args,
                              const krvtest::ProgramOptions& options = {}) {
    std::vector<std::string> argv = {krvtest::builtFile("krv-engine")};
    argv.insert(argv.end(), args.begin(), args.end());
    return krvtest::runProgram(argv, options);
}

// Only the exit status is kept; the run's stderr and signal are dropped.
int runDriver(const std::vector<std::string>& args) { return driverRun(args).status; }

// The eleven field texts, in the order the driver takes them. By the refusal cases below, 0 is k
// nearest neighbors, 4 the Monte-Carlo steps, 6 T_min, 7 T_max and 8 NT_Steps; the leading blank
// in " 5" must reach the header unchanged.
const std::array<std::string, 11> kTexts = {" 5", "15", "4", "10", "200", "0.7",
                                            "0",  "1",  "110", "0.001", "5"};

// The command line is the method, the matrix path, the experiment path, then the eleven texts. The
// method is always spmc here; callers replace args[0] for sc or an unknown method.
std::vector<std::string> arguments(const std::string& matrix, const std::string& experiment,
                                   const std::array<std::string, 11>& texts) {
    std::vector<std::string> args = {"spmc", matrix, experiment};
    args.insert(args.end(), texts.begin(), texts.end());
    return args;
}

// A one-point matrix "0\n": the file holds exactly the formatted header, then what the run
// appends, including a "[Results 2]" line.
TEST(KrvEngine, WritesTheHeaderFromTheTextsThenTheSection) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), "0\n");
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("e.txt"), kTexts)), 0);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              krv::formatExperimentHeader(kTexts, dir.path("m.txt"), krv::Method::Spmc) +
                  "0 1\n[Results 2]\n1 \n");
}

// There are 20 points in four groups by i % 4, with distance 1 inside a group and 9 across. For
// example, 5 to 9 is 1 and 5 to 6 is 9. Two separate processes must write the same bytes.
TEST(KrvEngine, RepeatedRunsWriteIdenticalFiles) {
    krvtest::ScratchDir dir;
    std::string matrix;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) matrix += std::to_string((i % 4 == j % 4 ? 1 : 9) * (i != j)) + "\t";
        matrix += "\n";
    }
    krvtest::writeFile(dir.path("m.txt"), matrix);
    auto texts = kTexts;
    // Monte-Carlo steps 20 instead of 200 keeps the runs short.
    texts[4] = "20";
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("a.txt"), texts)), 0);
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("b.txt"), texts)), 0);
    std::string first = krvtest::readFile(dir.path("a.txt"));
    // A second section marker shows the run went past the first results.
    EXPECT_NE(first.find("[Results 2]\n"), std::string::npos);
    EXPECT_EQ(krvtest::readFile(dir.path("b.txt")), first);
}

TEST(KrvEngine, ExitStatuses) {
    krvtest::ScratchDir dir;
    std::string lines;
    for (int i = 0; i < 5001; ++i) lines += "0\n";
    krvtest::writeFile(dir.path("big.txt"), lines);
    // 5001 lines is more than the 5000 a matrix may have, so this is a failed run, with status 1.
    EXPECT_EQ(runDriver(arguments(dir.path("big.txt"), dir.path("e.txt"), kTexts)), 1);
    // The header is written before the matrix is refused and stays as the file's whole content.
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              krv::formatExperimentHeader(kTexts, dir.path("big.txt"), krv::Method::Spmc));

    auto notANumber = kTexts;
    notANumber[5] = "0,7";
    // Each usage case exits 2: "0,7" is not a number for the threshold, "spmcx" is not a method,
    // and dropping the last text leaves too few arguments.
    auto args = arguments(dir.path("big.txt"), dir.path("u.txt"), kTexts);
    auto unknown = args;
    unknown[0] = "spmcx";
    auto missing = args;
    missing.pop_back();
    for (const auto& usage : {arguments(dir.path("big.txt"), dir.path("u.txt"), notANumber),
                              unknown, missing}) {
        EXPECT_EQ(runDriver(usage), 2);
    }
    EXPECT_EQ(krvtest::readFile(dir.path("u.txt")), "");  // never written
}

// Runs the driver and returns what it wrote on standard error.
std::string driverErrors(const std::vector<std::string>& args, int* status) {
    // stderr is captured so the refusal and write messages can be compared.
    krvtest::ProgramOptions options;
    options.captureErrors = true;
    const krvtest::ProgramRun run = driverRun(args, options);
    *status = run.status;
    return run.errors;
}

// Under a file-size limit as the shell's, which leaves SIGXFSZ at its
// default, the run stops at the first write that fails, says so and exits 1;
// the file keeps only whole lines.
TEST(KrvEngine, FileSizeLimitOfTheShellStopsTheRunWithAMessage) {
    krvtest::ScratchDir dir;
    std::string matrix;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) matrix += std::to_string((i % 4 == j % 4 ? 1 : 9) * (i != j)) + " ";
        // The trailing space of each row becomes its line break.
        matrix.back() = '\n';
    }
    krvtest::writeFile(dir.path("m.txt"), matrix);
    auto texts = kTexts;
    // Field 1 is the minimal cluster detection size.
    texts[1] = "3";  // clusters may shrink to 2 points: many temperatures
    texts[4] = "20";
    krvtest::ProgramOptions options;
    options.captureErrors = true;
    // 2048 bytes is enough for the header but far less than the run writes.
    options.fileSizeLimit = 2048;
    const krvtest::ProgramRun run =
        driverRun(arguments(dir.path("m.txt"), dir.path("e.txt"), texts), options);
    // With SIGXFSZ at its default, a write past the limit would end the process by that signal; a
    // zero signal means the driver exited on its own.
    ASSERT_EQ(run.signal, 0) << "ended by a signal";
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(dir.path("e.txt")), std::string::npos) << run.errors;
    const std::string written = krvtest::readFile(dir.path("e.txt"));
    EXPECT_GT(written.size(), 0u);
    // The file stays within the limit and ends on a line break, so no line is cut.
    EXPECT_LE(written.size(), 2048u);
    EXPECT_EQ(written.back(), '\n');
}

// What the window's checks refuse, the driver refuses with the same lines,
// before it writes anything: exit status 2.
TEST(KrvEngine, RefusesWhatTheFormRefuses) {
    // Each case sets one field's text; lines are the expected messages, each printed by the driver
    // with the prefix "krv-engine: ".
    struct Case {
        const char* method;
        int field;
        const char* text;
        const char* lines;
    };
    // Some worked bounds: NT_Steps 1000000000 with T_max 1 and T_min 0 gives a step of 1e-9, below
    // 0.00001. T_min "1" equals T_max "1". "-2147483648" is the smallest int. 32768 is one past
    // the Monte-Carlo bound. A hex float or a text holding LF or CR is refused as not a number,
    // and an empty text gives two lines.
    const Case cases[] = {
        {"spmc", 0, "0", "Value 'k nearest neighbors' should be greater or equal 1. \n"},
        {"sc", 0, "-2147483648", "Value 'k nearest neighbors' should be greater or equal 1. \n"},
        {"spmc", 1, "-2147483648",
         "Value 'Minimal cluster detection size' should be greater or equal 1. \n"},
        {"sc", 3, "-2147483648", "Value 'Number of Potts spin values (q)' should be greater than 1. \n"},
        {"spmc", 4, "32768", "Value 'Number of Monte-Carlo steps (MC)' should be at most 32767. \n"},
        {"sc", 4, "2147483647", "Value 'Number of Monte-Carlo steps (MC)' should be at most 32767. \n"},
        {"spmc", 8, "1000000000",
         "Value 'NT_Steps' should give a temperature step (T_max - T_min) / NT_Steps of at least "
         "0.00001. \n"},
        {"spmc", 6, "1", "Value 'T_max' should be greater than 'T_min'. \n"},
        {"sc", 9, "inf", "Value 'Delta T_min' should be a finite number. \n"},
        {"sc", 6, "nan", "Value 'T_min' should be a finite number. \n"},
        {"spmc", 5, "-nan", "Value 'Detection threshold (th)' should be a finite number. \n"},
        {"sc", 10, "0x1p-1", "Please enter a float number 'Tolerance in percent'.\n"},
        {"spmc", 0, "\n5", "Please enter an integer number 'k nearest neighbors'.\n"},
        {"sc", 5, "0.7\r", "Please enter a float number 'Detection threshold (th)'.\n"},
        {"spmc", 10, "",
         "Enter value 'Tolerance in percent'\nPlease enter a float number 'Tolerance in percent'.\n"},
    };
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), "0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " field " + std::to_string(c.field) + " '" + c.text + "'");
        auto texts = kTexts;
        texts[c.field] = c.text;
        auto args = arguments(dir.path("m.txt"), dir.path("e.txt"), texts);
        args[0] = c.method;
        int status = 0;
        std::string expected;
        // c.lines is split at each LF and every piece is prefixed. For example, the empty
        // Tolerance case expects "krv-engine: Enter value ..." and then "krv-engine: Please enter
        // ...".
        for (std::string rest = c.lines; !rest.empty(); rest.erase(0, rest.find('\n') + 1))
            expected += "krv-engine: " + rest.substr(0, rest.find('\n')) + "\n";
        EXPECT_EQ(driverErrors(args, &status), expected);
        EXPECT_EQ(status, 2);
        // Opening fails because the refusal came before the experiment file was created.
        EXPECT_FALSE(std::ifstream(dir.path("e.txt")).good()) << "written";
    }

    // The matrix path: none, one with a line break (it would shift the
    // header), or one longer than the system's paths (Open would refuse it).
    const std::pair<std::string, const char*> paths[] = {
        {"", "Please load a matrix"},
        {"m\n.txt", "The matrix file's name must not hold a line break (LF or CR)."},
        {"/" + std::string(4095, 'm'), "The matrix file's name is longer than a path can be (4095 bytes)."},
    };
    // Only the first line of stderr is compared. The long path is "/" plus 4095 bytes, 4096 in
    // all, one past the limit.
    for (const auto& [path, line] : paths) {
        int status = 0;
        const std::string errors =
            driverErrors(arguments(path, dir.path("e.txt"), kTexts), &status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(errors.substr(0, errors.find('\n')), std::string("krv-engine: ") + line);
        EXPECT_FALSE(std::ifstream(dir.path("e.txt")).good()) << "written";
    }
}

// The header goes through Save's own write: whole or not at all. A file that
// cannot take it (here: a file size limit, as a full disk) keeps what it held
// and leaves no temporary file; a FIFO, with a reader or without (which
// would wait for one), a device and a folder are refused unopened. Either
// way the driver says so at once and exits 1 before any run.
TEST(KrvEngine, AHeaderThatCannotBeWrittenLeavesTheFileAsItWas) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), "0\n");
    const std::string earlier = "an earlier experiment\n";
    krvtest::writeFile(dir.path("e.txt"), earlier);
    // The folder gets a subfolder, a FIFO with a reader, one without, and an entry named null;
    // each comes with the reason its refusal should give.
    const file_faults::NotRegularFiles refused(dir.folder());
    ASSERT_TRUE(refused.made());
    struct Case {
        std::string path;
        rlim_t limit;
        std::string reason;
    };
    // A 40-byte limit is smaller than the header, so the write of e.txt fails with "File too
    // large".
    std::vector<Case> cases = {{dir.path("e.txt"), 40, "File too large"}};
    // The refused entries run with no size limit, so only their type stops the write.
    for (const auto& e : refused.entries()) cases.push_back({e.path, RLIM_INFINITY, e.reason});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        krvtest::ProgramOptions options;
        options.captureErrors = true;
        options.fileSizeLimit = c.limit;
        const krvtest::ProgramRun run = driverRun(arguments(dir.path("m.txt"), c.path, kTexts), options);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "krv-engine: cannot write " + c.path + " (" + c.reason + ")\n");
    }
    // None of the refused entries was opened or changed.
    EXPECT_TRUE(refused.untouched());
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), earlier);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.folder()))
        names.insert(entry.path().filename().string());
    // Only the files made here remain, so the failed write left no temporary file beside e.txt.
    EXPECT_EQ(names, (std::set<std::string>{"e.txt", "folder", "lonely fifo", "m.txt", "null", "read fifo"}));
}

// At the bound the run goes ahead.
TEST(KrvEngine, RunsAtTheMonteCarloBound) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), "0\n");
    auto texts = kTexts;
    // 32767 is the largest Monte-Carlo step count the checks accept; one more is refused above.
    texts[4] = "32767";
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("e.txt"), texts)), 0);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              krv::formatExperimentHeader(texts, dir.path("m.txt"), krv::Method::Spmc) +
                  "0 1\n[Results 2]\n1 \n");
}

}  // namespace
