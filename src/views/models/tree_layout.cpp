/*
 * Computes the horizontal position of each node in a tree table, whose rows hold a level, an x
 * value and left and right child links, and from these the drawn size of the tree.
 * defineTreePositions places rows from the deepest level up, in row order within a level, so each
 * parent's children already have their x when the parent is placed. It then shifts all x values so
 * the smallest is zero. defineTreeSize reads the deepest level and the largest x from the result,
 * and treeExtent, boxLeft and boxTop add the drawing offsets. Every stored coordinate passes
 * through clampCoord.
 */
#include "tree_layout.h"

#include <algorithm>

namespace {

// A link of 0 or less means no child, so row 0 can never be a child.
bool isLink(const TreeTable& t, int32_t link) { return link > 0 && link < t.rowCount(); }

bool hasLeftChild(const TreeTable& t, int row) {
    return isLink(t, t.m_TreeStructureArray[row][SPALTE_LEFT]);
}

// Halving truncates toward zero, as C++ division does. A node with a left
// child only stands straight above it.
int64_t centreOfChildren(const TreeTable& t, int row) {
    const auto& s = t.m_TreeStructureArray;
    // Callers must first check hasLeftChild. For example, children at x 100 and 261 give (100 +
    // 261) / 2 = 180.
    const int64_t left = s[s[row][SPALTE_LEFT]][SPALTE_X];
    const int32_t right = s[row][SPALTE_RIGHT];
    if (!isLink(t, right)) return left;
    return (left + s[right][SPALTE_X]) / 2;
}

}  // namespace

int clampCoord(int64_t value) {
    return int(std::clamp<int64_t>(value, -TREE_COORD_LIMIT, TREE_COORD_LIMIT));
}

int placeTreeNode(TreeTable& t, int row, std::optional<int> previous) {
    auto& s = t.m_TreeStructureArray;
    const int rows = t.rowCount();
    const int32_t level = s[row][SPALTE_EBENE];
    int64_t position;
    if (hasLeftChild(t, row)) {
        const int64_t centre = centreOfChildren(t, row);
        // previous is the x of the node placed just before on this level; a parent may not sit
        // less than NODE_STEP to its right.
        if (previous && centre < int64_t(*previous) + NODE_STEP) {
            // Pushed right, and with it everything deeper that follows it.
            position = clampCoord(int64_t(*previous) + NODE_STEP);
            const int64_t shift = position - centre;
            // Every deeper row after this one moves by the same amount, so the children keep their
            // place under the pushed parent.
            for (int r = row + 1; r < rows; ++r)
                if (s[r][SPALTE_EBENE] > level) s[r][SPALTE_X] = clampCoord(s[r][SPALTE_X] + shift);
        } else {
            position = centre;
        }
    } else if (previous) {
        position = int64_t(*previous) + NODE_STEP;
    } else {
        // The first leaf of a level above the deepest: it and the leaves up
        // to the level's next inner node end 160 left of that node.
        int64_t leaves = 1;
        int inner = -1;
        // Counts this leaf and the same-level leaves after it, stopping at the first inner node.
        // Other levels are skipped.
        for (int r = row + 1; r < rows; ++r) {
            if (s[r][SPALTE_EBENE] != level) continue;
            if (hasLeftChild(t, r)) {
                inner = r;
                break;
            }
            ++leaves;
        }
        if (inner >= 0) {
            // For example, two leaves before an inner node centred at 500 put this leaf at 500 - 2
            // * NODE_STEP and the next at 500 - NODE_STEP, which leaves 500 free for the inner
            // node.
            position = centreOfChildren(t, inner) - leaves * NODE_STEP;
        } else {
            // No inner node follows: the level starts at the tree's left edge.
            std::optional<int64_t> leftmost;
            // Only deeper rows have been placed so far; shallower rows still hold VALUE_UNDEFINED.
            for (int r = 0; r < rows; ++r)
                if (s[r][SPALTE_EBENE] > level)
                    leftmost = std::min<int64_t>(leftmost.value_or(s[r][SPALTE_X]), s[r][SPALTE_X]);
            position = leftmost.value_or(NODE_STEP);
        }
    }
    s[row][SPALTE_X] = clampCoord(position);
    // The clamped x becomes previous for the next node on this level.
    return s[row][SPALTE_X];
}

int lastTreeLevel(const TreeTable& t, int rows) {
    // The search starts at 0, so an empty table gives 0.
    int32_t deepest = 0;
    for (int r = 0; r < rows; ++r) deepest = std::max(deepest, t.m_TreeStructureArray[r][SPALTE_EBENE]);
    return deepest;
}

int maxTreePosition(const TreeTable& t, int rows) {
    int32_t largest = 0;
    for (int r = 0; r < rows; ++r) largest = std::max(largest, t.m_TreeStructureArray[r][SPALTE_X]);
    return largest;
}

void placeTreeLevels(TreeTable& t) {
    auto& s = t.m_TreeStructureArray;
    const int rows = t.rowCount();
    for (int r = 0; r < rows; ++r) s[r][SPALTE_X] = VALUE_UNDEFINED;
    const int deepest = lastTreeLevel(t, rows);
    // Levels that hold no row place nothing, so only the levels present are
    // visited: deepest first, each in file order.
    std::vector<int> order(rows);
    for (int r = 0; r < rows; ++r) order[r] = r;
    // The stable sort keeps file order within a level.
    std::stable_sort(order.begin(), order.end(),
                     [&s](int a, int b) { return s[a][SPALTE_EBENE] > s[b][SPALTE_EBENE]; });
    std::optional<int> previous;
    for (size_t n = 0; n < order.size(); ++n) {
        const int row = order[n];
        const int32_t level = s[row][SPALTE_EBENE];
        if (n == 0 || s[order[n - 1]][SPALTE_EBENE] != level)
            previous = level == deepest ? std::optional<int>(0) : std::nullopt;
        previous = placeTreeNode(t, row, previous);
    }
}

void shiftTreeToZero(TreeTable& t) {
    auto& s = t.m_TreeStructureArray;
    const int rows = t.rowCount();
    if (rows <= 0) return;
    int32_t least = s[0][SPALTE_X];
    for (int r = 1; r < rows; ++r) least = std::min(least, s[r][SPALTE_X]);
    // The subtraction is done in 64 bits before clamping.
    for (int r = 0; r < rows; ++r) s[r][SPALTE_X] = clampCoord(int64_t(s[r][SPALTE_X]) - least);
}

void defineTreePositions(TreeTable& t) {
    placeTreeLevels(t);
    shiftTreeToZero(t);
}

void defineTreeSize(TreeTable& t) {
    const int rows = t.rowCount();
    t.m_LastTreeLevelNr = lastTreeLevel(t, rows);
    // Each level below the top adds LEVEL_HEIGHT, plus one node's height for the last row.
    t.m_TreeHoehe = clampCoord(int64_t(t.m_LastTreeLevelNr) * LEVEL_HEIGHT + NODE_HEIGHT);
    t.m_TreeBreite = clampCoord(int64_t(maxTreePosition(t, rows)) + NODE_WIDTH);
}

TreeExtent treeExtent(const TreeTable& t) {
    // The offsets pad the tree on both sides.
    return {t.m_TreeBreite + 2 * TREE_OFFSET_X, t.m_TreeHoehe + 2 * TREE_OFFSET_Y};
}

int boxLeft(const TreeTable& t, int row) {
    return t.m_TreeStructureArray[row][SPALTE_X] + TREE_OFFSET_X;
}

int boxTop(int64_t level) { return clampCoord(level * LEVEL_HEIGHT + TREE_OFFSET_Y); }
