#include "stable_cluster_search.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using krv::biggest;
using krv::smallClusterLimit;
using krv::truncatedPercent;

TEST(StableClusterSearch, SmallClusterLimitRoundsHalvesAwayFromZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double toleranz;
        double grenze;
    } cases[] = {{5, 22}, {10, 12}, {3, 35}, {40, 5}, {8, 15}, {100, 3}, {0, inf}, {-0.0, inf}};
    for (const auto& c : cases)
        EXPECT_EQ(smallClusterLimit(c.toleranz), c.grenze) << "toleranz " << c.toleranz;
}

// The percentage bound is the exact integer part; the fractional rows are
// ones where prev * factor / 100 in plain double lands on the next integer.
TEST(StableClusterSearch, PercentBoundIsExactIntegerPart) {
    const struct {
        int prev;
        double factor;
        int bound;
        bool plainDoubleDiffers;
    } cases[] = {
        {40, 95, 38, false},
        {40, 105, 42, false},
        {100, 95, 95, false},
        {100, 105, 105, false},
        {22, 95, 20, false},
        {7, 100, 7, false},
        {125, 100 - 2.4, 121, true},
        {125, 100 + 4.8, 130, true},
        {60, 100 + 10.0 / 3.0, 61, true},
        {75, 100 - 8.0 / 3.0, 72, true},
        {1000, 100 + 0.3, 1002, true},
        {3, -50, -1, false},  // toward zero
        {10, -50, -5, false},
        {5000, 1e300, INT_MAX, false},
        {5000, -1e300, INT_MIN, false},
        {5000, 1e-300, 0, false},
        {0, 95, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncatedPercent(c.prev, c.factor), c.bound)
            << "prev " << c.prev << " factor " << c.factor;
        if (c.plainDoubleDiffers) {
            EXPECT_NE(static_cast<int>(c.prev * c.factor / 100), c.bound) << "case does not bite";
        }
    }
}

// One step of a history in blocks: the first block's points carry label 1,
// the next block's label 2, ...; the points after the last block are
// singletons. Labels thus follow the smallest point index, as the simulation
// numbers them.
using Step = std::vector<int>;

struct Case {
    std::string name;
    int NP;
    std::vector<Step> steps;
    int mins;
    int stabmin;
    double toleranz;
    int stepnumber;  // -1: the number of steps
    bool nostruc;
    int ferro;
    // when a stable cluster is found:
    int stablemax = 0;
    int first = 0;  // node position of its first point; its points are contiguous
    int count = 0;  // its size at the run's first step
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<std::vector<int>> history(const Case& c) {
    std::vector<std::vector<int>> wc(c.NP);
    for (const Step& step : c.steps) {
        int point = 0;
        int label = 0;
        for (int block : step) {
            ++label;
            for (int k = 0; k < block; ++k) wc[point++].push_back(label);
        }
        while (point < c.NP) wc[point++].push_back(++label);
    }
    return wc;
}

const double kDeltaT = 0.25;
const double kUntouched = -7.0;

std::vector<Case> cases() {
    std::vector<Case> t;
    const int all = -1;
    // Percentage band with the default 5 %.
    t.push_back({"40to39", 60, {{40}, {39}}, 5, 2, 5, all, false, 0, 2, 0, 40});
    t.push_back({"40to41", 60, {{40}, {41}}, 5, 2, 5, all, false, 0, 2, 0, 40});
    t.push_back({"40to38breaks", 60, {{40}, {38}}, 5, 2, 5, all, true, 0});
    t.push_back({"40to42breaks", 60, {{40}, {42}}, 5, 2, 5, all, true, 0});
    t.push_back({"100to96", 120, {{100}, {96}}, 5, 2, 5, all, false, 0, 2, 0, 100});
    t.push_back({"100to104", 120, {{100}, {104}}, 5, 2, 5, all, false, 0, 2, 0, 100});
    t.push_back({"100to95breaks", 120, {{100}, {95}}, 5, 2, 5, all, true, 0});
    t.push_back({"100to105breaks", 120, {{100}, {105}}, 5, 2, 5, all, true, 0});
    // Small-cluster rule: below grenze 22 the size must stay.
    t.push_back({"22to21breaks", 40, {{22}, {21}}, 5, 2, 5, all, true, 0});
    t.push_back({"21stays", 40, {{21}, {21}}, 5, 2, 5, all, false, 0, 2, 0, 21});
    // Tolerance 0: every size must stay.
    t.push_back({"tol0stays", 120, {{100}, {100}}, 5, 2, 0, all, false, 0, 2, 0, 100});
    t.push_back({"tol0to101breaks", 120, {{100}, {101}}, 5, 2, 0, all, true, 0});
    // Tolerance 100 (grenze 3): below twice the previous size; 1 and 2 must stay.
    t.push_back({"tol100_5to9", 30, {{5}, {9}}, 2, 2, 100, all, false, 0, 2, 0, 5});
    t.push_back({"tol100_5to10breaks", 30, {{5}, {10}}, 2, 2, 100, all, true, 0});
    t.push_back({"tol100_2stays", 30, {{2}, {2}}, 1, 2, 100, all, false, 0, 2, 0, 2});
    t.push_back({"tol100_1to2breaks", 30, {{1}, {2}}, 1, 2, 100, all, true, 0});
    t.push_back({"tol100_2to3", 30, {{2}, {3}}, 1, 2, 100, all, false, 0, 2, 0, 2});
    // Fractional tolerances where plain double arithmetic would decide wrongly.
    t.push_back({"tol2.4_125to122", 140, {{125}, {122}}, 5, 2, 2.4, all, false, 0, 2, 0, 125});
    t.push_back({"tol4.8_125to130breaks", 150, {{125}, {130}}, 5, 2, 4.8, all, true, 0});
    t.push_back({"tol10/3_60to61breaks", 70, {{60}, {61}}, 5, 2, 10.0 / 3, all, true, 0});
    t.push_back({"tol8/3_75to73", 90, {{75}, {73}}, 5, 2, 8.0 / 3, all, false, 0, 2, 0, 75});
    // The 90 % limit is strict and truncating.
    t.push_back({"np10_size8", 10, {{8}, {8}}, 3, 2, 5, all, false, 0, 2, 0, 8});
    t.push_back({"np10_size9", 10, {{9}, {9}}, 3, 2, 5, all, true, 0});
    t.push_back({"np15_size12", 15, {{12}, {12}}, 3, 2, 5, all, false, 0, 2, 0, 12});
    t.push_back({"np15_size13", 15, {{13}, {13}}, 3, 2, 5, all, true, 0});
    // 95 %: the last step with such a cluster; exactly 95 % counts.
    t.push_back({"np20_19", 20, {{20}, {19}, {18}}, 5, 2, 5, all, true, 2});
    t.push_back({"np21_needs20", 21, {{20}, {19}}, 5, 2, 5, all, true, 1});
    t.push_back({"np40_38", 40, {{39}, {38}, {37}}, 5, 2, 5, all, true, 2});
    t.push_back({"oneClusterAlways", 20, {{20}, {20}, {20}}, 5, 2, 5, all, true, 3});
    // Ties: at the same step the first point in node order wins ...
    const std::vector<Step> twoGroups = {{10, 15}, {10, 15}, {10, 15}};
    t.push_back({"tieSameStep", 60, twoGroups, 5, 2, 5, all, false, 0, 3, 0, 10});
    // ... otherwise the run that reached the length first.
    const std::vector<Step> laterStart = {
        {10, 15}, {8, 1, 1, 15}, {8, 1, 1, 15}, {8, 1, 1, 15}, {8, 1, 1, 13}};
    t.push_back({"tieEarlierStep", 60, laterStart, 5, 2, 0, all, false, 0, 4, 10, 15});
    // A run counts from the step its size exceeds mins, with its full length;
    // size and members come from its first step.
    t.push_back({"growsAboveMinsLate", 40, {{6}, {10}, {11}}, 10, 2, 100, all, false, 0, 3, 0, 6});
    t.push_back({"membersAtFirstStep", 60, {{40}, {41}, {41}}, 5, 2, 5, all, false, 0, 3, 0, 40});
    // min_steps.
    t.push_back({"runShorterThanStabmin", 60, twoGroups, 5, 4, 5, all, true, 0});
    t.push_back({"runAsLongAsStabmin", 60, twoGroups, 5, 3, 5, all, false, 0, 3, 0, 10});
    t.push_back({"stabmin1_oneStep", 20, {{10}}, 5, 1, 5, all, true, 0});
    t.push_back({"stabmin0_noRun", 20, {{10}, {9}}, 5, 0, 5, all, true, 0});
    // stepnumber: only the first steps, never beyond the recorded ones.
    t.push_back({"stepnumberCutsHistory", 60, {{10}, {10}, {10}}, 5, 2, 5, 2, false, 0, 2, 0, 10});
    t.push_back({"stepnumberBeyondHistory", 60, {{10}, {10}}, 5, 2, 5, 5, false, 0, 2, 0, 10});
    t.push_back({"stepnumber0", 20, {{19}}, 5, 1, 5, 0, true, 0});
    t.push_back({"noPoints", 0, {}, 5, 1, 5, 3, true, 0});
    return t;
}

class Biggest : public ::testing::TestWithParam<Case> {};

TEST_P(Biggest, FindsTheStableCluster) {
    const Case& c = GetParam();
    std::vector<int> numbers;  // point numbers of the whole matrix, ascending
    for (int j = 0; j < c.NP; ++j) numbers.push_back(3 * j + 2);
    const int stepnumber = c.stepnumber < 0 ? static_cast<int>(c.steps.size()) : c.stepnumber;

    std::array<std::vector<int>, 2> lists;
    std::array<double, 3> stablesize = {kUntouched, kUntouched, kUntouched};
    const bool nostruc = biggest(c.NP, stepnumber, numbers, history(c), lists, c.mins, c.stabmin,
                                 kDeltaT, stablesize, c.toleranz);

    ASSERT_EQ(nostruc, c.nostruc);
    EXPECT_EQ(stablesize[1], c.ferro * kDeltaT);
    if (nostruc) {
        EXPECT_EQ(stablesize[0], kUntouched);
        EXPECT_EQ(stablesize[2], kUntouched);
        EXPECT_TRUE(lists[0].empty() && lists[1].empty());
        return;
    }
    EXPECT_EQ(stablesize[0], c.count);
    EXPECT_EQ(stablesize[2], c.stablemax * kDeltaT);
    std::array<std::vector<int>, 2> expected;
    for (int j = 0; j < c.NP; ++j)
        expected[j >= c.first && j < c.first + c.count ? 0 : 1].push_back(numbers[j]);
    EXPECT_EQ(lists[0], expected[0]);
    EXPECT_EQ(lists[1], expected[1]);
}

INSTANTIATE_TEST_SUITE_P(Histories, Biggest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
