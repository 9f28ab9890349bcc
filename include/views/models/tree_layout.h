// Horizontal positions of the tree's boxes, bottom-up and level by level, and
// the size of the drawing. Plain integers in pixels; no window needed.
#pragma once

#include "tree_table.h"

#include <optional>

constexpr int TREE_OFFSET_X = 30;
constexpr int TREE_OFFSET_Y = 80;
constexpr int LEVEL_HEIGHT = 135;
constexpr int NODE_WIDTH = 140;
constexpr int NODE_HEIGHT = 85;
constexpr int NODE_SPACING = 20;
constexpr int NODE_LINE_HEIGHT = 20;
constexpr int NODE_PADDING_LEFT = 10;
constexpr int NODE_PADDING_CENTER = 70;
constexpr int NODE_PADDING_TOP = 5;
constexpr int VALUE_UNDEFINED = 100000;

// Step between the boxes of one level.
constexpr int NODE_STEP = NODE_WIDTH + NODE_SPACING;

// Positions and coordinates are held within this bound, so that no sum
// overflows; only hand-made files of absurd shape come near it.
constexpr int TREE_COORD_LIMIT = 1 << 29;

// Both steps below.
void defineTreePositions(TreeTable& table);
// Every row positioned, deepest level first; positions may be negative.
void placeTreeLevels(TreeTable& table);
// All positions shifted so that the leftmost box sits at 0.
void shiftTreeToZero(TreeTable& table);

// Positions one row after the node placed before it on its level (none for
// the first of a level) and returns the position; may move deeper rows.
int placeTreeNode(TreeTable& table, int row, std::optional<int> previous);

// The largest level, and the largest position, among the first rows (at least 0).
int lastTreeLevel(const TreeTable& table, int rows);
int maxTreePosition(const TreeTable& table, int rows);

// Sets the deepest level, the tree's width and height.
void defineTreeSize(TreeTable& table);

struct TreeExtent {
    int width;
    int height;
};
// The drawing's extent: the tree with its margins on every side.
TreeExtent treeExtent(const TreeTable& table);

// Top-left corner of a row's box in the drawing.
int boxLeft(const TreeTable& table, int row);
int boxTop(int64_t level);

// Sums and products of coordinates, held within TREE_COORD_LIMIT.
int clampCoord(int64_t value);
