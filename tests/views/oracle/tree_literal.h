// The child search of the clustering tree in its literal form, label
// prefixes compared character by character, row after row: the oracle of
// the product's interned-prefix search.
#pragma once

#include "tree_table.h"

namespace tree_literal {

void findChildren(TreeTable& table);

}  // namespace tree_literal
