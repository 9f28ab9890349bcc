// The sequential-clustering run, literal form: each node's graph built dense
// on the SC matrix set and simulated by Simulation2.
#pragma once

#include <string>
#include <vector>

#include "engine.h"
#include "sc_tree.h"

namespace krv::literal {

using krv::ScMatrix;
using krv::ScRunValues;

class LiteralNodeSimulator : public NodeSimulator {
public:
    double simulateNode(int NP, const std::vector<int>& MDDRNumber, const ScMatrix& matrix,
                        const ScRunValues& run, LabelHistory& whichcluster,
                        RunObserver& observer) override;
};

// The node and its subtree, every node simulated literally.
void recursion(int NP, std::vector<int> MDDRNumber, int clustindex, const ScMatrix& matrix,
               const ScRunValues& run, RunObserver& observer);

// The whole run, every node simulated literally.
RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer);

}  // namespace krv::literal
