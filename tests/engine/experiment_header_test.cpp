#include "engine/experiment_header.h"

#include <gtest/gtest.h>

namespace {

const std::array<std::string, 11> kDefaults = {"5", "15", "4", "10", "200", "0.7",
                                               "0", "1", "110", "0.001", "5"};

TEST(ExperimentHeader, SpmcHeaderHasSixteenLfLines) {
    EXPECT_EQ(krv::formatExperimentHeader(kDefaults, "/data/m.txt", krv::Method::Spmc),
              "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/m.txt\n"
              "Superparamagnetic Clustering\n[Results 1]\n");
}

TEST(ExperimentHeader, ScHeaderKeepsTextsAsTyped) {
    auto texts = kDefaults;
    texts[0] = " 7";  // leading blank stays
    EXPECT_EQ(krv::formatExperimentHeader(texts, "", krv::Method::Sc),
              "[Input]\n 7\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n\n"
              "Sequential Clustering\n[Results]\n");
}

}  // namespace
