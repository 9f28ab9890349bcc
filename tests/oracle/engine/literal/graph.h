// The symmetric k-nearest-neighbour graph of a point set (steps G1 to G4),
// built row by row from a source of distance rows. The SPMC run feeds it the
// rows of the matrix file; sequential clustering feeds it, for a tree node,
// the rows of its in-memory matrix restricted to the node's points.
#pragma once

#include <functional>
#include <map>
#include <vector>

namespace krv::literal {

// Neighbour index -> edge distance.
using Map = std::map<int, double>;

// The largest distance a pick accepts.
constexpr double maxabstand = 1000000.0;

// The nearest-neighbour pick: the index of the smallest non-zero entry of
// a[0..NP-1] that is not above bound, the last one among equal entries;
// 0 when no entry qualifies (NaN and zero entries never do).
int min(const double* a, double bound, int NP);

// Fills row[0..NP-1] with the distances from point x to every point.
// Rows are requested once each, in order 0, 1, ..., NP-1.
using RowSource = std::function<void(int x, double* row)>;

struct Neighbourhood {
    std::vector<Map> abstaend;  // per point: its edges with their distances
    double K = 0.0;             // mean degree, the diagonal included
    double durchabst = 0.0;     // mean distance over the true entries
};

// Builds the graph into vicini (NP*NP entries, row-major, stride NP):
// cleared first, then each row read and its nearest points picked knear times;
// then K and durchabst. With NP = 0 both are NaN, as nothing uses them.
Neighbourhood buildGraph(bool* vicini, int NP, int knear, const RowSource& rows);

}  // namespace krv::literal
