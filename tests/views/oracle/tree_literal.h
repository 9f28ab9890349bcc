// The clustering tree's reading and child search in their literal forms:
// every text kept whole, label prefixes compared character by character, row
// after row. The oracle of the product's reading, which keeps the texts as
// far as they are drawn, and of its search on numbered label prefixes.
#pragma once

#include <string>

#include "tree_table.h"

namespace tree_literal {

// The table of a file's node lines with their texts whole, the first
// TREE_MAX_ROWS of them; levels set, no links. An empty table for a file
// that cannot be read.
void readFile(TreeTable& table, const std::string& path);

// Sets the links from the labels' characters.
void findChildren(TreeTable& table);

}  // namespace tree_literal
