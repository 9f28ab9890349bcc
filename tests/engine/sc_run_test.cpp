#include "sc_tree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "fast/runs.h"
#include "sc_lines.h"
#include "support/files.h"

namespace {

using krv::leafNodeLine;
using krv::memberLine;
using krv::splitNodeLine;

// Points on a line; the distance of two points is their separation.
std::vector<std::vector<double>> lineMatrix(const std::vector<double>& positions) {
    std::vector<std::vector<double>> rows;
    for (double a : positions) {
        std::vector<double> row;
        for (double b : positions) row.push_back(std::fabs(a - b));
        rows.push_back(row);
    }
    return rows;
}

// Groups of points 1 apart, groups 100 apart. With one neighbour per point,
// q 1 and MCS 1, the clusters at every temperature are exactly the groups,
// and a group of more than three points never meets the stop rule: the
// temperatures run 0, 0.5, ..., 5 (11 steps with T_max 1 and NT_Steps 2).
std::vector<double> groups(const std::vector<int>& sizes) {
    std::vector<double> positions;
    for (std::size_t g = 0; g < sizes.size(); ++g)
        for (int k = 0; k < sizes[g]; ++k) positions.push_back(100.0 * g + k);
    return positions;
}

// k, mins, min_steps, q, MC, th, T_min, T_max, NT_Steps, Delta T_min, tolerance
krv::RunParameters groupParameters() { return {1, 3, 2, 1, 1, 0.7, 0, 1, 2, 0.001, 5}; }

TEST(ScLines, NodeAndMemberLines) {
    volatile double zero = 0.0;
    EXPECT_EQ(splitNodeLine(0, 6, 0.02, 0.05), "0: Size=6, T_ferro=0.02, T_cl=0.05");
    EXPECT_EQ(leafNodeLine(1, 3, 0.04, 0.04 / 0.1), "1: Size=3, T_ferro=0.04, s_T=0.4");
    EXPECT_EQ(leafNodeLine(2, 3, 0.03, 7.0), "2: Size=3, T_ferro=0.03");
    EXPECT_EQ(leafNodeLine(21, 1, 0.5, 0.5 / zero), "21: Size=1, T_ferro=0.5, s_T=inf");
    EXPECT_EQ(leafNodeLine(111111111, 0, 0.0, zero / zero),
              "111111111: Size=0, T_ferro=0, s_T=-nan");  // x86's 0/0 has its sign bit set
    EXPECT_EQ(splitNodeLine(22, 1000000, 1e-05, 110), "22: Size=1000000, T_ferro=1e-05, T_cl=110");
    EXPECT_EQ(memberLine({1, 2, 5}), "1, 2, 5, ");
    EXPECT_EQ(memberLine({}), "");
}

struct RunCase {
    const char* name;
    std::vector<double> positions;
    krv::RunParameters params;
    std::string section;  // what the run appends
    krv::FailureKind outcome = krv::FailureKind::None;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RunCase> runCases() {
    std::vector<RunCase> t;
    krv::RunParameters p = groupParameters();
    const std::string oneLeaf = "0: Size=5, T_ferro=5.5\n1, 2, 3, 4, 5, \n";
    // One cluster of all points is too large: the root stays a leaf, with a
    // 95 % cluster at all 11 steps.
    t.push_back({"rootDoesNotSplit", groups({5}), p, oneLeaf});
    // T_max not above T_min: the step is Delta T_min.
    krv::RunParameters floor = p;
    floor.tmax = 0;
    floor.deltaTmin = 0.5;
    t.push_back({"stepFloorIsDeltaTmin", groups({5}), floor, oneLeaf});
    // A step that cannot advance the temperature, or k below 1: nothing at
    // all, and the run says it did not take place.
    krv::RunParameters stalled = floor;
    stalled.deltaTmin = 0;
    t.push_back({"stalledStepAppendsNothing", groups({5}), stalled, "",
                 krv::FailureKind::InvalidParameters});
    for (int k : {0, -2147483647 - 1}) {
        krv::RunParameters noNeighbours = p;
        noNeighbours.knear = k;
        t.push_back({k == 0 ? "kZeroAppendsNothing" : "kMostNegativeAppendsNothing", groups({5}),
                     noNeighbours, "", krv::FailureKind::InvalidParameters});
    }
    // T_min above the cap: no temperature, one step to examine, none recorded.
    krv::RunParameters hot = p;
    hot.tmin = 5.2;
    hot.tmax = 6.2;
    t.push_back(
        {"noTemperatureSimulated", groups({5}), hot, "0: Size=5, T_ferro=0\n1, 2, 3, 4, 5, \n"});
    // Temperatures 0.001, 0.501, ..., 5.001: the last lies above 5 and is
    // simulated but not examined, so T_ferro counts 10 steps.
    krv::RunParameters offset = floor;
    offset.tmin = 0.001;
    offset.tmax = 0.001;
    t.push_back({"lastTemperatureAboveCapNotExamined", groups({5}), offset,
                 "0: Size=5, T_ferro=5\n1, 2, 3, 4, 5, \n"});
    // One split; the groups interleave in point order, so the children's
    // rows must be taken through their point numbers.
    t.push_back({"oneSplit",
                 {0, 100, 1, 101, 2, 102, 3, 103, 104},
                 p,
                 "0: Size=9, T_ferro=0, T_cl=5.5\n"
                 "1: Size=4, T_ferro=5.5, s_T=1.1\n"
                 "1, 3, 5, 7, \n"
                 "2: Size=5, T_ferro=5.5\n"
                 "2, 4, 6, 8, 9, \n"});
    // A stable cluster of three points stops at its first temperature 0:
    // T_ferro is one step, s_T = 0.5 / 0.
    krv::RunParameters small = p;
    small.mins = 2;
    t.push_back({"infiniteSt", groups({3, 5}), small,
                 "0: Size=8, T_ferro=0, T_cl=5.5\n"
                 "1: Size=3, T_ferro=0.5, s_T=inf\n"
                 "1, 2, 3, \n"
                 "2: Size=5, T_ferro=5.5\n"
                 "4, 5, 6, 7, 8, \n"});
    return t;
}

class ScRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScRun, AppendsTheSection) {
    const RunCase& c = GetParam();
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), krvtest::matrixText(lineMatrix(c.positions)));
    krvtest::writeFile(dir.path("e.txt"), "[Results]\n");
    krv::RunObserver silent;
    const krv::RunReport report =
        krv::runSc(c.params, dir.path("m.txt"), dir.path("e.txt"), silent);
    EXPECT_EQ(report.failure.kind, c.outcome);
    EXPECT_EQ(report.lines, static_cast<long>(c.positions.size()));
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), "[Results]\n" + c.section);
}

INSTANTIATE_TEST_SUITE_P(Matrices, ScRun, ::testing::ValuesIn(runCases()),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScRunEdges, MissingMatrixGivesAnEmptyRootLeaf) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("e.txt"), "[Results]\n");
    krv::RunObserver silent;
    krv::runSc(groupParameters(), dir.path("none.txt"), dir.path("e.txt"), silent);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), "[Results]\n0: Size=0, T_ferro=0\n\n");
}

TEST(ScRunEdges, TooManyLinesAppendsNothing) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), std::string(5001, '\n'));
    krvtest::writeFile(dir.path("e.txt"), "[Results]\n");
    krv::RunObserver silent;
    const krv::RunReport report =
        krv::runSc(groupParameters(), dir.path("m.txt"), dir.path("e.txt"), silent);
    EXPECT_EQ(report.failure.kind, krv::FailureKind::TooMany);
    EXPECT_EQ(report.lines, 5001);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), "[Results]\n");
}

// Values that cannot be read stay 0: the rows of points 5 to 8 are cut off at
// a text that is no number, so those points can pick nobody but point 1
// (pick result 0), and all eight form one cluster.
TEST(ScRunEdges, UnreadableValuesAreZero) {
    krvtest::ScratchDir dir;
    std::vector<std::vector<double>> rows = lineMatrix(groups({4, 4}));
    rows.resize(4);
    krvtest::writeFile(dir.path("m.txt"), krvtest::matrixText(rows) + "x 1\n\n\n\n");
    krvtest::writeFile(dir.path("e.txt"), "");
    krv::RunObserver silent;
    krv::runSc(groupParameters(), dir.path("m.txt"), dir.path("e.txt"), silent);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              "0: Size=8, T_ferro=5.5\n1, 2, 3, 4, 5, 6, 7, 8, \n");
}

class Recorder : public krv::RunObserver {
public:
    void progress(int value) override { values.push_back(value); }
    void status(const char* text) override { texts.push_back(text); }
    std::vector<int> values;
    std::vector<std::string> texts;
};

TEST(ScRunEdges, ProgressRestartsAtEveryNode) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), krvtest::matrixText(lineMatrix(groups({4, 5}))));
    krvtest::writeFile(dir.path("e.txt"), "[Results]\n");
    Recorder recorder;
    krv::runSc(groupParameters(), dir.path("m.txt"), dir.path("e.txt"), recorder);
    std::vector<int> expected;
    for (int node = 0; node < 3; ++node) {
        for (int v = 1; v <= 11; ++v) expected.push_back(v);
        expected.insert(expected.end(), {2, 2});  // NT_Steps at the end of the node
    }
    EXPECT_EQ(recorder.values, expected);
    EXPECT_TRUE(recorder.texts.empty());
}

// Nodes entered at a deep index: an 8-digit index still splits, a 9-digit
// one never does, not even when it has a stable cluster. The node holds
// points 2..13 of a 14-point matrix.
TEST(ScRecursion, NineDigitIndicesNeverSplit) {
    std::vector<double> positions = groups({4, 4, 4});
    positions.insert(positions.begin(), 50.0);
    positions.push_back(150.0);
    std::vector<double> matrix;
    for (const auto& row : lineMatrix(positions))
        matrix.insert(matrix.end(), row.begin(), row.end());
    const krv::ScMatrix scMatrix{matrix.data(), 14};
    std::vector<int> numbers;
    for (int n = 2; n <= 13; ++n) numbers.push_back(n);

    krvtest::ScratchDir dir;
    const krv::RunParameters p = groupParameters();
    const krv::ScRunValues run{p.q,       p.mcs,      p.schwelle,       p.tmin,
                                        p.ntsteps, 0.5,        p.knear,          p.mins,
                                        p.stabmin, p.toleranz, dir.path("e.txt")};
    krv::RunObserver silent;
    krv::fast::FastNodeSimulator simulator;

    krvtest::writeFile(dir.path("e.txt"), "");
    krv::recursion(12, numbers, 11111111, scMatrix, run, simulator, silent);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              "11111111: Size=12, T_ferro=0, T_cl=5.5\n"
              "111111111: Size=4, T_ferro=5.5, s_T=1.1\n"
              "2, 3, 4, 5, \n"
              "111111112: Size=8, T_ferro=0\n"
              "6, 7, 8, 9, 10, 11, 12, 13, \n");

    krvtest::writeFile(dir.path("e.txt"), "");
    krv::recursion(12, numbers, 111111111, scMatrix, run, simulator, silent);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              "111111111: Size=12, T_ferro=0, s_T=0\n"
              "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, \n");
}

TEST(ScRecursion, StepNumber) {
    EXPECT_EQ(krv::stepNumber(5.0, 0.0, 0.5), 11);
    EXPECT_EQ(krv::stepNumber(0.0, 0.0, 0.5), 1);
    EXPECT_EQ(krv::stepNumber(1.0, 0.0, 1.0 / 110), 111);
    EXPECT_EQ(krv::stepNumber(5.0, 5.2, 0.5), 1);
    EXPECT_EQ(krv::stepNumber(5.0, -1e300, 1e-300), std::numeric_limits<int>::max());
    EXPECT_EQ(krv::scTemperatureStep(0, 1, 110, 0.001), 1.0 / 110);
    EXPECT_EQ(krv::scTemperatureStep(0, 1, 10000, 0.001), 0.001);
    EXPECT_EQ(krv::scTemperatureStep(1, 0, 110, 0.001), 0.001);
}

// A run with the real dynamics on three blobs: whatever the tree, the file is
// a pre-order tree whose leaves list every point once and whose children's
// counts add up to their parent's.
TEST(ScRunEdges, TreeIsConsistentUnderRealDynamics) {
    std::vector<double> positions;
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 14; ++k) positions.push_back(40.0 * g + std::sqrt(3.0 * k + g));
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), krvtest::matrixText(lineMatrix(positions)));
    const krv::RunParameters p{4, 4, 2, 3, 20, 0.7, 0, 1, 50, 0.001, 5};  // 15 nodes, 3 levels
    krv::RunObserver silent;
    krvtest::writeFile(dir.path("e.txt"), "");
    krv::runSc(p, dir.path("m.txt"), dir.path("e.txt"), silent);
    const std::string file = krvtest::readFile(dir.path("e.txt"));
    const std::string again = file;
    krvtest::writeFile(dir.path("e.txt"), "");
    krv::runSc(p, dir.path("m.txt"), dir.path("e.txt"), silent);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), again);

    std::istringstream in(file);
    std::string line;
    std::vector<long> order;  // node indices as written
    std::map<long, int> size;
    std::map<long, bool> split;
    std::multiset<int> members;
    while (std::getline(in, line)) {
        const long index = std::stol(line.substr(0, line.find(':')));
        order.push_back(index);
        size[index] = std::stoi(line.substr(line.find("Size=") + 5));
        split[index] = line.find("T_cl=") != std::string::npos;
        EXPECT_EQ(line.find("s_T=") != std::string::npos, !split[index] && index % 2 == 1) << line;
        if (split[index]) continue;
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream numbers(line);
        int number, count = 0;
        char comma;
        while (numbers >> number >> comma) {
            members.insert(number);
            ++count;
        }
        EXPECT_EQ(count, size[index]);
    }
    ASSERT_GT(order.size(), 5u);
    std::multiset<int> all;
    for (int n = 1; n <= 42; ++n) all.insert(n);
    EXPECT_EQ(members, all);
    // Pre-order: a split node's children follow, the stable cluster's subtree first.
    std::size_t at = 0;
    std::function<void(long)> walk = [&](long index) {
        ASSERT_LT(at, order.size());
        ASSERT_EQ(order[at++], index);
        if (!split[index]) return;
        EXPECT_LE(index, 99999999);
        EXPECT_EQ(size[10 * index + 1] + size[10 * index + 2], size[index]);
        EXPECT_GT(size[10 * index + 1], 0);
        EXPECT_GT(size[10 * index + 2], 0);
        walk(10 * index + 1);
        walk(10 * index + 2);
    };
    walk(0);
    EXPECT_EQ(at, order.size());
}

// Runs its nodes as the production engine does, and moves the experiment
// file away when the simulation of node number `at` (counted from 1 in
// pre-order) begins.
class MovingSimulator : public krv::NodeSimulator {
public:
    MovingSimulator(std::string from, std::string to, int at)
        : from_(std::move(from)), to_(std::move(to)), at_(at) {}
    double simulateNode(int NP, const std::vector<int>& MDDRNumber, const krv::ScMatrix& matrix,
                        const krv::ScRunValues& run, krv::LabelHistory& whichcluster,
                        krv::RunObserver& observer) override {
        if (++calls == at_) {
            EXPECT_EQ(std::rename(from_.c_str(), to_.c_str()), 0);
        }
        return inner_.simulateNode(NP, MDDRNumber, matrix, run, whichcluster, observer);
    }
    int calls = 0;

private:
    std::string from_, to_;
    int at_;
    krv::fast::FastNodeSimulator inner_;
};

// Every node opens the experiment file anew. Gone by then, the file is not
// made again (it would hold results without their header): the run stops at
// that node with the open's failure and simulates nothing more, and the file
// moved away holds the lines of the nodes before.
TEST(ScRunEdges, FileGoneBetweenNodesStopsTheRunThere) {
    const std::string header = "[Results]\n";
    const std::string root = "0: Size=9, T_ferro=0, T_cl=5.5\n";
    const std::string stable = "1: Size=4, T_ferro=5.5, s_T=1.1\n1, 3, 5, 7, \n";
    struct Case {
        int goneAt;  // the node whose simulation finds the file moved
        std::string kept;
    };
    for (const Case& c : {Case{2, header + root}, Case{3, header + root + stable}}) {
        SCOPED_TRACE("moved at node " + std::to_string(c.goneAt));
        krvtest::ScratchDir dir;
        krvtest::writeFile(dir.path("m.txt"),
                           krvtest::matrixText(lineMatrix({0, 100, 1, 101, 2, 102, 3, 103, 104})));
        krvtest::writeFile(dir.path("e.txt"), header);
        MovingSimulator simulator(dir.path("e.txt"), dir.path("moved.txt"), c.goneAt);
        krv::RunObserver silent;
        const krv::RunReport report = krv::runScTree(groupParameters(), dir.path("m.txt"),
                                                     dir.path("e.txt"), simulator, silent);
        EXPECT_EQ(report.failure.kind, krv::FailureKind::CannotOpen);
        EXPECT_EQ(report.failure.error, ENOENT);
        EXPECT_EQ(simulator.calls, c.goneAt);
        EXPECT_FALSE(std::filesystem::exists(dir.path("e.txt")));
        EXPECT_EQ(krvtest::readFile(dir.path("moved.txt")), c.kept);
    }
}

}  // namespace
