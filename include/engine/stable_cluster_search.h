// Stable-cluster search of one sequential-clustering node: which cluster of
// the node's label history keeps its size longest, and where the node turned
// ferromagnetic.
#pragma once

#include <array>
#include <vector>

namespace krv {

// Integer part (toward zero) of the real number prev * factor / 100, computed
// without any intermediate rounding; saturates at the int range. A factor that
// is not a number gives 0 (sizeBand keeps it from deciding anything).
int truncatedPercent(int prev, double factor);

// The band of sizes a cluster of size prev may move to and still keep its run:
// exclusive bounds, cur passes when lower < cur < upper.
struct SizeBand {
    int lower;
    int upper;
};

// grenze: sizes below it must be kept exactly. Tolerance 0 gives infinity.
double smallClusterLimit(double toleranz);

// The band for a cluster now of size cur that had size prev one step before.
// A tolerance that is not a number lets no size pass.
SizeBand sizeBand(int prev, int cur, double grenze, double toleranz);

// Searches the first stepnumber steps of the label history (whichcluster[j]
// holds the labels of node point j, one per step, labels 1..NP) for the most
// stable cluster. Examines only the recorded steps when the history is
// shorter. Returns true when the node has no stable cluster ("nostruc").
//
// Always sets stablesize[1] (T_ferro). When a stable cluster is found, also
// sets stablesize[0] (its size), stablesize[2] (T_cl) and appends the point
// numbers taken from MDDRNumber to StableClusterNumbers[0] (the cluster) and
// [1] (the rest), in node order; otherwise leaves them untouched.
bool biggest(int NP, int stepnumber, const std::vector<int>& MDDRNumber,
             const std::vector<std::vector<int>>& whichcluster,
             std::array<std::vector<int>, 2>& StableClusterNumbers, int mins, int stabmin,
             double deltaT, std::array<double, 3>& stablesize, double toleranz);

}  // namespace krv
