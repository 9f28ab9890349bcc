// The clustering tree as read from the SC section of an experiment file: one
// row per node line, in file order, with the node's texts as written, its
// level and the rows of its two children. Needs wxBase only (no window), so
// the reading can run in tools and fuzz targets.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "failure.h"
#include "sc_lines.h"

// Text columns of the tree table.
enum { Label_Col = 0, Size_Col = 1, Tferro_Col = 2, TclST_Col = 3 };

// Integer columns: the level (0 for the root, otherwise the label's length),
// the rows of the left and right child (0 = none) and the layout position.
enum { SPALTE_EBENE = 0, SPALTE_LEFT = 1, SPALTE_RIGHT = 2, SPALTE_X = 3 };

// Node rows a table holds at most.
constexpr int TREE_MAX_ROWS = krv::maxTreeNodes;

// Characters of a node text that the table keeps: what the window draws.
// The run's texts are a few dozen characters; a hand-made file's can be
// megabytes long, which would freeze the window at every paint and cost
// four bytes of memory per byte held.
constexpr size_t TREE_TEXT_MAX = 256;

// What the child search needs of a row's whole label, which the table may
// hold only in part. Equal numbers stand for equal texts.
struct TreeLabelKey {
    int32_t own = -1;     // the label's first level characters
    int32_t parent = -1;  // its first level - 1; -1: no earlier row's own
    char last = 0;        // its last character if that is '1' or '2', else 0
};

struct TreeTable {
    // The texts cut at TREE_TEXT_MAX characters.
    std::vector<std::array<wxString, 4>> m_TreeArray;
    std::vector<std::array<int32_t, 4>> m_TreeStructureArray;
    std::vector<TreeLabelKey> m_LabelKeys;
    // Index of the last row; -1 for an empty table.
    int m_NrInTreeArray = -1;

    // Set by the layout.
    int m_LastTreeLevelNr = 0;
    int m_TreeBreite = 0;
    int m_TreeHoehe = 0;

    int rowCount() const { return m_NrInTreeArray + 1; }
};

// A larger file is not read.
constexpr long long TREE_MAX_BYTES = krv::maxTreeFileBytes;

// Empties the table and fills it from the node lines of the file at path (its
// bytes), read one after the other. Its failure: the file's (CannotOpen,
// NotRegularFile or ReadFailed: no node is kept); TooMany, for more than
// TREE_MAX_ROWS node lines (the first ones were kept); TooLarge, for more
// than TREE_MAX_BYTES (not read).
krv::Failure readTreeFile(TreeTable& table, const std::string& path);

// The same over lines already split: none or TooMany.
krv::Failure readTreeLines(TreeTable& table, const std::vector<wxString>& lines);

// Sets the child links of every row from the label keys that the reading
// set. The prefix test compares numbers of whole label prefixes instead of
// characters; the character-wise form is the test oracle.
void findTreeChildren(TreeTable& table);

// The whole label's length in characters: the level, which counts them, for
// every label but the root's "0" and an empty one, which the table holds whole.
int64_t treeLabelLength(const TreeTable& table, int row);
