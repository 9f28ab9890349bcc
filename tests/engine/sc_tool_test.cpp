// The headless driver's sc command, as benchmarks and outside checks call it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/experiment_header.h"
#include "engine/support/files.h"

namespace {

// Eleven groups of four points (1 apart, groups 100 apart), one neighbour per
// point, q 1, MCS 1: the clusters are the groups at every temperature, so
// each node splits off its first group until the depth limit.
TEST(ScTool, WritesTheSameFileOnEveryRun) {
    const std::string matrix = std::string(KRV_FIXTURES) + "/sc/chain_of_groups_matrix.txt";
    const std::array<std::string, 11> texts = {"1", "3", "2", "1",     "1", "0.7",
                                               "0", "1", "2", "0.001", "5"};
    const std::string expected =
        krv::formatExperimentHeader(texts, matrix, krv::Method::Sc) +
        krvtest::readFile(std::string(KRV_FIXTURES) + "/sc/chain_of_groups_section.txt");

    krvtest::ScratchDir dir;
    std::string command =
        std::string(KRV_BINARY_DIR) + "/krv-engine sc '" + matrix + "' '" + dir.path("e.txt") + "'";
    for (const std::string& text : texts) command += " " + text;
    command += " >/dev/null 2>&1";
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), expected) << "run " << run;
    }
}

}  // namespace
