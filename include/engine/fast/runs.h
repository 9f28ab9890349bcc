// The production runs of both clustering methods on edge-list graphs.
#pragma once

#include <string>
#include <vector>

#include "engine.h"
#include "sc_tree.h"

namespace krv::fast {

RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer);

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer);

class FastNodeSimulator : public NodeSimulator {
public:
    double simulateNode(int NP, const std::vector<int>& MDDRNumber, const ScMatrix& matrix,
                        const ScRunValues& run, LabelHistory& whichcluster,
                        RunObserver& observer) override;
    // rand() calls of the last temperature simulated, -1 when there was none.
    long lastDraws() const { return lastDraws_; }

private:
    long lastDraws_ = -1;
};

// Leaves the C library's generator where a run drawing from it directly
// would: seeded with 42 at the last temperature, then `draws` numbers on.
// Nothing happens when no temperature was simulated (draws < 0).
void replayLibraryRandom(long draws);

}  // namespace krv::fast
