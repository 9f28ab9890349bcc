#include "engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "number_format.h"
#include "support/files.h"

namespace {

const std::string kHeader = "[Input]\n...\n[Results 1]\n";

krv::RunParameters params(int knear, int mins, int q, int mcs, double tmin, double tmax,
                          int ntsteps) {
    // min_steps 4, threshold 0.7, Delta T_min 0.001, tolerance 5
    return krv::RunParameters{knear, mins, 4, q, mcs, 0.7, tmin, tmax, ntsteps, 0.001, 5.0};
}

// Runs on a matrix text and returns what was appended to the experiment file.
std::string section(const std::string& matrix, const krv::RunParameters& p,
                    krv::FailureKind outcome = krv::FailureKind::None) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), matrix);
    krvtest::writeFile(dir.path("e.txt"), kHeader);
    krv::RunObserver silent;
    krv::RunReport r = krv::runSpmc(p, dir.path("m.txt"), dir.path("e.txt"), silent);
    EXPECT_EQ(r.failure.kind, outcome);
    std::string file = krvtest::readFile(dir.path("e.txt"));
    EXPECT_EQ(file.substr(0, kHeader.size()), kHeader);
    return file.substr(kHeader.size());
}

// The first n spins after srand(42).
std::vector<int> initialSpins(int n, int q) {
    std::srand(42);
    std::vector<int> spins;
    for (int i = 0; i < n; ++i) spins.push_back(static_cast<int>((std::rand() / 2147483647.0) * q));
    return spins;
}

// Points on a line at the given positions: the matrix of |xi - xj|.
std::string lineMatrix(const std::vector<double>& x) {
    std::vector<std::vector<double>> rows;
    for (double a : x) {
        std::vector<double> row;
        for (double b : x) row.push_back(a > b ? a - b : b - a);
        rows.push_back(row);
    }
    return krvtest::matrixText(rows);
}

struct Fixture {
    const char* name;
    std::string matrix;
    krv::RunParameters params;
    std::string expected;
    krv::FailureKind outcome = krv::FailureKind::None;
};

// Every section below is worked out by hand from the rules. With MCS 1 no
// sweep runs and nothing is drawn but the initial spins, so the clusters are
// the connected groups of neighbours whose initial spins agree (u = 1 > 0.7),
// the same at every temperature.
std::vector<Fixture> fixtures() {
    const krv::RunParameters defaults;
    return {
        // No points: one temperature with no size lines (largest cluster 0).
        {"empty matrix", "", defaults, "[Results 2]\n"},
        // One point: a self-loop, one cluster of 1, the stop rule fires at T 0.
        {"single point", "0\n", defaults, "0 1\n[Results 2]\n1 \n"},
        // Positions 0 1 2 10 11, knear 1: row 1 ties 0 and 2 and takes 2, so
        // the edges are 0-1, 1-2, 3-4. q 2 spins 0 0 1 0 0 (draws 71876166,
        // 708592740, 1483128881, 907283241, 442951012): 0-1 and 3-4 agree.
        // Clusters {0,1} {2} {3,4}; mins 3 never stops (largest 2), so
        // T 0, 2.5, 5 up to the cap 5.025.
        {"MCS 1, connected groups of agreeing neighbours", lineMatrix({0, 1, 2, 10, 11}),
         params(1, 3, 2, 1, 0, 5, 2),
         "0 2\n0 1\n0 2\n2.5 2\n2.5 1\n2.5 2\n5 2\n5 1\n5 2\n[Results 2]\n"
         "1 1 1 \n1 1 1 \n2 2 2 \n3 3 3 \n3 3 3 \n"},
        // Edges 0-3 and 1-2 (distance 1, the rest 5), spins 0 0 1 0: only 0-3
        // agrees. Labels by smallest point: {0,3} 1, {1} 2, {2} 3. T 4 and 5.
        {"labels follow the smallest point",
         "0 5 5 1\n5 0 1 5\n5 1 0 5\n1 5 5 0\n", params(1, 3, 2, 1, 4, 6, 2),
         "4 2\n4 1\n4 1\n5 2\n5 1\n5 1\n[Results 2]\n1 1 \n2 2 \n3 3 \n1 1 \n"},
        // Two points, q 1 (every spin 0), T 0 (every bond kept): the pair
        // agrees at the start and in all 39999 sweeps, 40000 / 40000 = 1.
        // 16-bit counters would wrap to -25536 and split the pair.
        {"MCS above 32767", "0 1\n1 0\n", params(1, 15, 1, 40000, 0, 1, 110),
         "0 2\n[Results 2]\n1 \n1 \n"},
        // T_min above the cap 5.01: no temperature, an empty label line per point.
        {"T_min above the cap", lineMatrix({0, 1, 2}), params(1, 15, 10, 200, 6, 7, 1),
         "[Results 2]\n\n\n\n"},
        // T_max = T_min: the step cannot advance T; nothing is appended, and
        // the run says it did not take place. So too for k below 1.
        {"non-advancing step", lineMatrix({0, 1, 2}), params(1, 15, 10, 200, 1, 1, 110), "",
         krv::FailureKind::InvalidParameters},
        {"negative step", lineMatrix({0, 1, 2}), params(1, 15, 10, 200, 1, 0, 110), "",
         krv::FailureKind::InvalidParameters},
        {"k 0", lineMatrix({0, 1, 2}), params(0, 15, 10, 200, 0, 1, 110), "",
         krv::FailureKind::InvalidParameters},
        {"k -2147483648", lineMatrix({0, 1, 2}), params(-2147483647 - 1, 15, 10, 200, 0, 1, 110),
         "", krv::FailureKind::InvalidParameters},
    };
}

TEST(SpmcRun, WritesTheHandWorkedSections) {
    ASSERT_EQ(initialSpins(5, 2), (std::vector<int>{0, 0, 1, 0, 0}));
    ASSERT_EQ(initialSpins(12, 1), std::vector<int>(12, 0));
    for (const Fixture& f : fixtures())
        EXPECT_EQ(section(f.matrix, f.params, f.outcome), f.expected) << f.name;
}

// With mins 15 (minsize 14) the stop rule fires once no cluster is larger
// than 11 points. q 1 and MCS 1 make the clusters the
// components of the graph: a chain of 11 stops at T 0, a chain of 12 runs all
// 551 temperatures of the default step 1/110 up to the cap.
TEST(SpmcRun, StopsWhenTheLargestClusterHasElevenPoints) {
    std::vector<double> x;
    for (int i = 0; i < 12; ++i) x.push_back(i);
    krv::RunParameters p = params(1, 15, 1, 1, 0, 1, 110);

    std::string chain11 = section(lineMatrix(std::vector<double>(x.begin(), x.end() - 1)), p);
    std::string oneLabelEach;
    for (int i = 0; i < 11; ++i) oneLabelEach += "1 \n";
    EXPECT_EQ(chain11, "0 11\n[Results 2]\n" + oneLabelEach);

    std::string expected;
    std::string labels;
    double t = 0;
    for (int k = 0; k < 551; ++k, t = t + 1.0 / 110) {
        expected += krv::formatG(t) + " 12\n";
        labels += "1 ";
    }
    expected += "[Results 2]\n";
    for (int i = 0; i < 12; ++i) expected += labels + "\n";
    EXPECT_EQ(section(lineMatrix(x), p), expected);
}

// Three groups of 8, 10 and 14 points with the default parameters: the
// clusters melt as T rises. Every temperature before the last must have a
// cluster of 12 or more, the last one at most 11 (or the cap was reached);
// the number of size lines per temperature never decreases.
TEST(SpmcRun, DefaultParametersStopAtTheRule) {
    std::vector<double> x;
    for (int i = 0; i < 8; ++i) x.push_back(i * 0.1);
    for (int i = 0; i < 10; ++i) x.push_back(5 + i * 0.1);
    for (int i = 0; i < 14; ++i) x.push_back(10 + i * 0.1);
    std::istringstream lines(section(lineMatrix(x), krv::RunParameters()));
    std::vector<std::string> temperatures;
    std::vector<int> largest;
    std::vector<int> lineCount;
    std::string line;
    while (std::getline(lines, line) && line != "[Results 2]") {
        std::string t = line.substr(0, line.find(' '));
        int size = std::stoi(line.substr(line.find(' ') + 1));
        if (temperatures.empty() || temperatures.back() != t) {
            temperatures.push_back(t);
            largest.push_back(0);
            lineCount.push_back(0);
        }
        largest.back() = std::max(largest.back(), size);
        ++lineCount.back();
    }
    ASSERT_GT(temperatures.size(), 1u);
    ASSERT_LT(temperatures.size(), 551u);
    for (std::size_t i = 0; i + 1 < largest.size(); ++i) {
        EXPECT_GE(largest[i], 12) << temperatures[i];
        EXPECT_LE(lineCount[i], lineCount[i + 1]);
    }
    EXPECT_LE(largest.back(), 11);
    int labelLines = 0;
    while (std::getline(lines, line)) ++labelLines;
    EXPECT_EQ(labelLines, 32);
}

TEST(SpmcRun, TwoRunsWriteIdenticalFiles) {
    std::vector<double> x;
    for (int i = 0; i < 30; ++i) x.push_back((i % 3) * 4 + i * 0.05);
    krv::RunParameters p;
    p.mcs = 20;
    std::string first = section(lineMatrix(x), p);
    EXPECT_EQ(section(lineMatrix(x), p), first);
    EXPECT_NE(first.find("[Results 2]"), std::string::npos);
}

TEST(SpmcRun, LineLimit) {
    krvtest::ScratchDir dir;
    krv::RunObserver silent;
    krv::RunParameters stalled;
    stalled.tmax = stalled.tmin;  // nothing to simulate: only the line count matters
    std::string line = "0\n";
    for (long lines : {5000L, 5001L}) {
        std::string text;
        for (long i = 0; i < lines; ++i) text += line;
        krvtest::writeFile(dir.path("m.txt"), text);
        krvtest::writeFile(dir.path("e.txt"), kHeader);
        krv::RunReport r = krv::runSpmc(lines > 5000 ? krv::RunParameters() : stalled,
                                                 dir.path("m.txt"), dir.path("e.txt"), silent);
        EXPECT_EQ(r.lines, lines);
        EXPECT_EQ(r.failure.kind, lines > 5000 ? krv::FailureKind::TooMany
                                          : krv::FailureKind::InvalidParameters);
        EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), kHeader);
    }
}

// Progress: the temperature number at each temperature, then NT_Steps; the
// status texts around the simulation.
TEST(SpmcRun, ReportsProgressAndStatus) {
    struct Recorder : krv::RunObserver {
        std::vector<int> values;
        std::vector<std::string> texts;
        void progress(int v) override { values.push_back(v); }
        void status(const char* t) override { texts.push_back(t); }
    } recorder;
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), "0 5 5 1\n5 0 1 5\n5 1 0 5\n1 5 5 0\n");
    krvtest::writeFile(dir.path("e.txt"), kHeader);
    krv::runSpmc(params(1, 3, 2, 1, 2, 3, 1), dir.path("m.txt"), dir.path("e.txt"),
                          recorder);
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 2, 3, 4, 1}));  // T 2, 3, 4, 5
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Algorithm is running...",
                                                         "Calculations have been completed"}));
}

}  // namespace
