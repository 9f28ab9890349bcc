// The headless driver, run as a separate process as benchmarks run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/experiment_header.h"
#include "engine/support/files.h"

namespace {

int runDriver(const std::vector<std::string>& args) {
    std::string command = std::string("'") + KRV_BINARY_DIR + "/krv-engine'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::array<std::string, 11> kTexts = {" 5", "15", "4", "10", "200", "0.7",
                                            "0",  "1",  "110", "0.001", "5"};

std::vector<std::string> arguments(const std::string& matrix, const std::string& experiment,
                                   const std::array<std::string, 11>& texts) {
    std::vector<std::string> args = {"spmc", matrix, experiment};
    args.insert(args.end(), texts.begin(), texts.end());
    return args;
}

TEST(KrvEngine, WritesTheHeaderFromTheTextsThenTheSection) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), "0\n");
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("e.txt"), kTexts)), 0);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              krv::formatExperimentHeader(kTexts, dir.path("m.txt"), krv::Method::Spmc) +
                  "0 1\n[Results 2]\n1 \n");
}

TEST(KrvEngine, RepeatedRunsWriteIdenticalFiles) {
    krvtest::ScratchDir dir;
    std::string matrix;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) matrix += std::to_string((i % 4 == j % 4 ? 1 : 9) * (i != j)) + "\t";
        matrix += "\n";
    }
    krvtest::writeFile(dir.path("m.txt"), matrix);
    auto texts = kTexts;
    texts[4] = "20";
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("a.txt"), texts)), 0);
    ASSERT_EQ(runDriver(arguments(dir.path("m.txt"), dir.path("b.txt"), texts)), 0);
    std::string first = krvtest::readFile(dir.path("a.txt"));
    EXPECT_NE(first.find("[Results 2]\n"), std::string::npos);
    EXPECT_EQ(krvtest::readFile(dir.path("b.txt")), first);
}

TEST(KrvEngine, ExitStatuses) {
    krvtest::ScratchDir dir;
    std::string lines;
    for (int i = 0; i < 5001; ++i) lines += "0\n";
    krvtest::writeFile(dir.path("big.txt"), lines);
    EXPECT_EQ(runDriver(arguments(dir.path("big.txt"), dir.path("e.txt"), kTexts)), 1);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              krv::formatExperimentHeader(kTexts, dir.path("big.txt"), krv::Method::Spmc));

    auto notANumber = kTexts;
    notANumber[5] = "0,7";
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

}  // namespace
