#include "engine/literal/graph.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using krv::literal::Map;
using krv::literal::Neighbourhood;

TEST(Pick, TakesTheSmallestQualifyingEntry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> row;
        int picked;
    };
    const std::vector<Case> cases = {
        {{0, 2, 1, 1}, 3},                    // ties go to the last index
        {{0, 1000000.0, 1000000.5}, 1},       // the bound itself can be picked
        {{0, 1000000.5}, 0},                  // above the bound never
        {{5, -1, -3, 2}, 2},                  // negatives first, the most negative
        {{0, 0, 0}, 0},                       // zeros never: nothing qualifies
        {{nan, 4, nan}, 1},                   // NaN never
        {{7}, 0},                             // a single qualifying entry at 0
        {{3, 0, 3, 9}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(krv::literal::min(c.row.data(), krv::literal::maxabstand,
                                    static_cast<int>(c.row.size())),
                  c.picked);
    }
}

Neighbourhood build(const std::vector<std::vector<double>>& matrix, int knear,
                    std::vector<bool>& adjacency) {
    const int n = static_cast<int>(matrix.size());
    std::vector<char> raw(static_cast<std::size_t>(n * n) + 1, 1);  // G1 must clear it
    Neighbourhood g = krv::literal::buildGraph(
        reinterpret_cast<bool*>(raw.data()), n, knear,
        [&](int x, double* row) { std::copy(matrix[x].begin(), matrix[x].end(), row); });
    adjacency.assign(raw.begin(), raw.end() - 1);
    return g;
}

// Three points, knear 5. Row 0 picks 1 (1) and 2 (2), then nothing
// qualifies: three picks of point 0 with ab[0] = 0, a self-loop. Row 1 picks
// 0 (1) and 2 (3), then three picks of 0 whose entry is now 0, so edge 0-1
// gets distance 0. Row 2 likewise leaves edge 0-2 at 0 and edge 1-2 at 3.
// True entries: (0,0), 0-1, 0-2, 1-2 both ways = 7, K = 7/3;
// hilf = 3 + 4 + 5 = 12, durchabst = 12 / 7.
TEST(Graph, ThreePointsWithKnearFive) {
    std::vector<bool> v;
    Neighbourhood g = build({{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, 5, v);
    EXPECT_EQ(v, (std::vector<bool>{true, true, true, true, false, true, true, true, false}));
    EXPECT_EQ(g.K, 7.0 / 3);
    EXPECT_EQ(g.durchabst, 12.0 / (3 * (7.0 / 3)));
    EXPECT_EQ(g.abstaend[0], (Map{{0, 0.0}, {1, 0.0}, {2, 0.0}}));
    EXPECT_EQ(g.abstaend[1], (Map{{0, 0.0}, {2, 3.0}}));
    EXPECT_EQ(g.abstaend[2], (Map{{0, 0.0}, {1, 3.0}}));
}

// Row 0 picks 1 with 1, row 1 picks 0 with 2: the later row's distance wins
// on both sides. K = 2/2, durchabst = (1 + 2) / 2.
TEST(Graph, NonSymmetricMatrixGivesSymmetricGraph) {
    std::vector<bool> v;
    Neighbourhood g = build({{0, 1}, {2, 0}}, 1, v);
    EXPECT_EQ(v, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(g.abstaend[0], (Map{{1, 2.0}}));
    EXPECT_EQ(g.abstaend[1], (Map{{0, 2.0}}));
    EXPECT_EQ(g.K, 1.0);
    EXPECT_EQ(g.durchabst, 1.5);
}

// Four points, knear 2: row 0 picks 1 (1) and 3 (1.5; 2 is at 4); row 1
// picks 0 (1) and 2 (2); row 2 picks 1 (2) then 3 (2.5); row 3 picks 0 (1.5)
// and 2 (2.5). Edges 0-1, 0-3, 1-2, 2-3: 8 entries, K = 2; hilf =
// 2.5 + 3 + 4.5 + 4 = 14, durchabst = 14 / 8.
TEST(Graph, MeanDegreeAndDistance) {
    std::vector<bool> v;
    Neighbourhood g =
        build({{0, 1, 4, 1.5}, {1, 0, 2, 5}, {4, 2, 0, 2.5}, {1.5, 5, 2.5, 0}}, 2, v);
    EXPECT_EQ(g.K, 2.0);
    EXPECT_EQ(g.durchabst, 14.0 / 8);
    EXPECT_EQ(g.abstaend[2], (Map{{1, 2.0}, {3, 2.5}}));
}

// Row 1 has no qualifying entry: its first pick takes point 0 with the
// unqualified 2000000 (added to hilf), the next one with the 0 it left.
// Row 0 picks 1 (5), then a self-loop of 0. hilf = 2000005 over 3 entries.
// Any larger knear gives the same graph, at no extra cost.
TEST(Graph, ExhaustedRowsLinkToPointZero) {
    for (int knear : {3, 1 << 30}) {
        std::vector<bool> v;
        Neighbourhood g = build({{0, 5}, {2000000, 0}}, knear, v);
        EXPECT_EQ(v, (std::vector<bool>{true, true, true, false}));
        EXPECT_EQ(g.abstaend[0], (Map{{0, 0.0}, {1, 0.0}}));
        EXPECT_EQ(g.abstaend[1], (Map{{0, 0.0}}));
        EXPECT_EQ(g.K, 1.5);
        EXPECT_EQ(g.durchabst, 2000005.0 / (2 * 1.5));
    }
}

}  // namespace
