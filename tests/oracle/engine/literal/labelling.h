// Component labelling (Schnitt) over a flat NP*NP matrix, in two forms: the
// bond form walks a bool matrix (an edge is true), the counter form walks the
// 0/1 correlation matrix (an edge is an entry equal to 1). Every matrix
// passed here has all diagonal entries set: the walk from a point that has no
// label yet gives that point its label through its own entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace krv::literal {

// Depth first from i1: every j1 = 0..NP-1 in ascending order with an edge
// i1-j1 and label 0 gets label k, and the walk continues from j1 at once.
void Schnitt(const bool* matrix, int i1, std::vector<int>& labels, int k, int NP);
void Schnitt(const std::int32_t* matrix, int i1, std::vector<int>& labels, int k, int NP);

// A labelling pass: labels[0..NP-1] become 1, 2, ... numbering the connected
// components in the order of their smallest point index. Returns the number
// of components.
int labelComponents(const bool* matrix, int NP, std::vector<int>& labels);
int labelComponents(const std::int32_t* matrix, int NP, std::vector<int>& labels);

}  // namespace krv::literal
