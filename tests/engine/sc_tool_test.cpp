// The headless driver's sc command, as benchmarks and outside checks call it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine.h"
#include "experiment_header.h"
#include "support/files.h"
#include "support/run_program.h"

namespace {

const std::string kMatrix = "sc/chain_of_groups_matrix.txt";

int runDriver(const std::string& matrix, const std::string& experiment,
              const std::array<std::string, 11>& texts) {
    std::vector<std::string> argv = {krvtest::builtFile("krv-engine"), "sc", matrix, experiment};
    argv.insert(argv.end(), texts.begin(), texts.end());
    return krvtest::runProgram(argv).status;
}

// Eleven groups of four points (1 apart, groups 100 apart), one neighbour per
// point, q 1, MCS 1: the clusters are the groups at every temperature, so
// each node splits off its first group until the depth limit. The window
// refuses q 1, so the engine's entry runs it here.
TEST(ScTool, ChainOfGroupsSplitsToTheDepthLimit) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("e.txt"), "[Results]\n");
    krv::RunObserver silent;
    const krv::RunParameters groups{1, 3, 2, 1, 1, 0.7, 0, 1, 2, 0.001, 5};
    ASSERT_EQ(krv::runSc(groups, dir.fixture(kMatrix), dir.path("e.txt"), silent).failure.kind,
              krv::FailureKind::None);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              "[Results]\n" + krvtest::readFixture("sc/chain_of_groups_section.txt"));
}

// The driver writes the header from its texts and then what the entry
// appends, the same bytes on every run; q 1 it refuses as the window does.
TEST(ScTool, WritesTheSameFileOnEveryRun) {
    const std::array<std::string, 11> texts = {"1", "3", "2", "2",     "1", "0.7",
                                               "0", "1", "2", "0.001", "5"};
    krvtest::ScratchDir dir;
    const std::string matrix = dir.fixture(kMatrix);
    krvtest::writeFile(dir.path("entry.txt"), "");
    krv::RunObserver silent;
    ASSERT_EQ(krv::runSc({1, 3, 2, 2, 1, 0.7, 0, 1, 2, 0.001, 5}, matrix, dir.path("entry.txt"),
                         silent)
                  .failure.kind,
              krv::FailureKind::None);
    const std::string expected = krv::formatExperimentHeader(texts, matrix, krv::Method::Sc) +
                                 krvtest::readFile(dir.path("entry.txt"));
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runDriver(matrix, dir.path("e.txt"), texts), 0);
        EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), expected) << "run " << run;
    }

    auto qOne = texts;
    qOne[3] = "1";
    EXPECT_EQ(runDriver(matrix, dir.path("q1.txt"), qOne), 2);
    EXPECT_EQ(krvtest::readFile(dir.path("q1.txt")), "");  // never written
}

}  // namespace
