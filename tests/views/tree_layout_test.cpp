// Positions of the tree's boxes and the size of the drawing.
#include "support/wx_path.h"
#include "views/support/tree_support.h"
#include "tree_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <random>

namespace {

using treetest::tableOf;

std::vector<int> positions(const TreeTable& t) {
    std::vector<int> x;
    for (const auto& s : t.m_TreeStructureArray) x.push_back(s[SPALTE_X]);
    return x;
}

struct Example {
    const char* name;
    std::vector<std::string> labels;
    std::vector<int> first, final;
    int width, height;
};

const Example EXAMPLES[] = {
    {"A", {"0", "1", "11", "12", "2"}, {320, 240, 160, 320, 400}, {160, 80, 0, 160, 240}, 380, 355},
    // The first leaf of level 1 placed from the inner node after it.
    {"B", {"0", "1", "2", "21", "22"}, {160, 80, 240, 160, 320}, {80, 0, 160, 80, 240}, 380, 355},
    // 22 is pushed, and the deeper rows after it with it.
    {"C",
     {"0", "1", "11", "111", "112", "12", "2", "21", "22", "221", "222"},
     {480, 320, 240, 160, 320, 400, 640, 560, 720, 640, 800},
     {320, 160, 80, 0, 160, 240, 480, 400, 560, 480, 640},
     780, 490},
    {"root_only", {"0"}, {160}, {0}, 140, 85},
    {"empty", {}, {}, {}, 140, 85},
    // A node with a left child only stands above it.
    {"left_child_only", {"0", "1", "11", "2"}, {240, 160, 160, 320}, {80, 0, 0, 160}, 300, 355},
    // Level 1 has leaves only; the orphans 33 and 34 make level 2 the
    // deepest. The leaves start at the tree's left edge.
    {"leaves_only_above_deepest",
     {"0", "1", "2", "33", "34"},
     {240, 160, 320, 160, 320},
     {80, 0, 160, 0, 160},
     300, 355},
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

class TreeLayoutExample : public ::testing::TestWithParam<Example> {};

TEST_P(TreeLayoutExample, FirstAndFinalPositionsAndSizes) {
    const Example& e = GetParam();
    TreeTable t = tableOf(e.labels);
    placeTreeLevels(t);
    EXPECT_EQ(positions(t), e.first);
    shiftTreeToZero(t);
    EXPECT_EQ(positions(t), e.final);
    defineTreeSize(t);
    EXPECT_EQ(t.m_TreeBreite, e.width);
    EXPECT_EQ(t.m_TreeHoehe, e.height);
    EXPECT_EQ(treeExtent(t).width, e.width + 60);
    EXPECT_EQ(treeExtent(t).height, e.height + 160);
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeLayoutExample, ::testing::ValuesIn(EXAMPLES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TreeLayout, ExtentOfTheWorkedExamplesAndTheDeepestTree) {
    TreeTable a = tableOf(EXAMPLES[0].labels), c = tableOf(EXAMPLES[2].labels), none;
    for (TreeTable* t : {&a, &c, &none}) {
        defineTreePositions(*t);
        defineTreeSize(*t);
    }
    EXPECT_EQ(treeExtent(a).width, 440);
    EXPECT_EQ(treeExtent(a).height, 515);
    EXPECT_EQ(treeExtent(c).width, 840);
    EXPECT_EQ(treeExtent(c).height, 650);
    EXPECT_EQ(none.m_LastTreeLevelNr, 0);
    EXPECT_EQ(treeExtent(none).width, 200);
    EXPECT_EQ(treeExtent(none).height, 245);

    TreeTable deep = tableOf({"0", "222222222"});
    defineTreePositions(deep);
    defineTreeSize(deep);
    EXPECT_EQ(deep.m_TreeHoehe, 1300);
    EXPECT_EQ(treeExtent(deep).height, 1460);
}

// Halving truncates toward zero, for a centred inner node and for the first
// leaf of a level placed from the inner node after it.
TEST(TreeLayout, NegativeSumsHalvedTowardZero) {
    TreeTable inner = tableOf({"0", "1", "2"});
    inner.m_TreeStructureArray[1][SPALTE_X] = -161;
    inner.m_TreeStructureArray[2][SPALTE_X] = 0;
    EXPECT_EQ(placeTreeNode(inner, 0, std::nullopt), -80);

    TreeTable leaf = tableOf({"1", "2", "21", "22"});
    leaf.m_TreeStructureArray[2][SPALTE_X] = -161;
    leaf.m_TreeStructureArray[3][SPALTE_X] = 0;
    EXPECT_EQ(placeTreeNode(leaf, 0, std::nullopt), -80 - 160);
}

// Random tables, from well-formed pre-order trees to label soup: the layout
// ends, boxes of one level keep 160 apart, the leftmost sits at 0; in
// pre-order trees every inner node stands over the middle of its children.
void checkLevels(const TreeTable& t) {
    std::map<int, std::vector<int>> byLevel;
    for (const auto& s : t.m_TreeStructureArray) byLevel[s[SPALTE_EBENE]].push_back(s[SPALTE_X]);
    int least = INT_MAX;
    for (auto& [level, xs] : byLevel) {
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i) {
            ASSERT_GE(xs[i] - xs[i - 1], NODE_STEP) << "level " << level;
        }
        least = std::min(least, xs.front());
    }
    if (!byLevel.empty()) {
        EXPECT_EQ(least, 0);
    }
}

void checkCentred(const TreeTable& t) {
    const auto& s = t.m_TreeStructureArray;
    for (const auto& row : s) {
        if (row[SPALTE_LEFT] == 0) continue;
        ASSERT_GT(row[SPALTE_RIGHT], 0);
        const int64_t sum = int64_t(s[row[SPALTE_LEFT]][SPALTE_X]) + s[row[SPALTE_RIGHT]][SPALTE_X];
        ASSERT_LE(std::abs(2 * int64_t(row[SPALTE_X]) - sum), 1);
    }
}

std::vector<std::string> randomPreOrderTree(std::mt19937& random) {
    std::vector<std::string> labels;
    std::function<void(const std::string&)> grow = [&](const std::string& label) {
        labels.push_back(label);
        if (label.size() < 9 && random() % 100 < (label == "0" ? 90u : 55u)) {
            const std::string stem = label == "0" ? "" : label;
            grow(stem + "1");
            grow(stem + "2");
        }
    };
    grow("0");
    return labels;
}

TEST(TreeLayout, RandomTreesKeepTheirBoxesApart) {
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TreeTable tree = tableOf(randomPreOrderTree(random));
        defineTreePositions(tree);
        checkLevels(tree);
        checkCentred(tree);

        std::vector<std::string> soup;
        const char digits[] = "12123";
        for (int r = int(random() % 30); r >= 0; --r) {
            std::string label;
            for (int i = int(random() % 5); i >= 0; --i) label += digits[random() % 5];
            soup.push_back(random() % 8 ? label : "0");
        }
        TreeTable odd = tableOf(soup);
        defineTreePositions(odd);
        checkLevels(odd);
    }
}

// A real run: nested groups of points make a branching tree.
TEST(TreeLayout, TreeOfARealScRun) {
    krvtest::ScratchDir dir;
    const std::string experiment = treetest::runScOnNestedGroups(dir);
    ASSERT_FALSE(experiment.empty());
    TreeTable t;
    ASSERT_EQ(readTreeFile(t, experiment).kind, krv::FailureKind::None);
    findTreeChildren(t);
    defineTreePositions(t);
    int inner = 0;
    for (const auto& s : t.m_TreeStructureArray) inner += s[SPALTE_LEFT] > 0;
    ASSERT_GE(inner, 3) << "the run should split more than a chain's worth";
    checkLevels(t);
    checkCentred(t);
}

// Levels and positions far beyond any screen stay within the coordinate
// bound instead of overflowing.
TEST(TreeLayout, HugeLevelsAndPositionsAreBounded) {
    TreeTable t = tableOf({"0", "1", "2"});
    t.m_TreeStructureArray[1][SPALTE_EBENE] = INT32_MAX;
    t.m_TreeStructureArray[1][SPALTE_X] = TREE_COORD_LIMIT;
    t.m_TreeStructureArray[2][SPALTE_X] = TREE_COORD_LIMIT;
    EXPECT_EQ(placeTreeNode(t, 0, TREE_COORD_LIMIT), TREE_COORD_LIMIT);
    defineTreeSize(t);
    EXPECT_EQ(t.m_TreeHoehe, TREE_COORD_LIMIT);
    EXPECT_EQ(boxTop(INT32_MAX), TREE_COORD_LIMIT);
    EXPECT_LE(t.m_TreeBreite, TREE_COORD_LIMIT);
}

}  // namespace
