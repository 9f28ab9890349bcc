#include "engine/literal/sc_run.h"

#include "engine/literal/graph.h"
#include "engine/literal/sc_arrays.h"
#include "engine/literal/sc_simulation.h"

namespace krv::literal {

double LiteralNodeSimulator::simulateNode(int NP, const std::vector<int>& MDDRNumber,
                                          const ScMatrix& matrix, const ScRunValues& run,
                                          LabelHistory& whichcluster, RunObserver& observer) {
    // The node's graph: row x holds D(MDDRNumber[x], MDDRNumber[y]) for its points y.
    const long stride = matrix.NPtotal;
    const Neighbourhood graph =
        buildGraph(scMatrices().vicini(), NP, run.knear, [&](int x, double* row) {
            const double* matrixRow = matrix.distmatrix + (MDDRNumber[x] - 1) * stride;
            for (int y = 0; y < NP; ++y) row[y] = matrixRow[MDDRNumber[y] - 1];
        });
    const SimulationInput input{run.Tmin, run.mins,        run.deltaT,   NP,
                                run.Q,    run.MCS,         run.schwelle, &graph.abstaend,
                                graph.K,  graph.durchabst, run.NTsteps};
    return Simulation2(input, whichcluster, observer);
}

void recursion(int NP, std::vector<int> MDDRNumber, int clustindex, const ScMatrix& matrix,
               const ScRunValues& run, RunObserver& observer) {
    LiteralNodeSimulator simulator;
    krv::recursion(NP, std::move(MDDRNumber), clustindex, matrix, run, simulator, observer);
}

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer) {
    LiteralNodeSimulator simulator;
    return runScTree(params, matrixPath, experimentPath, simulator, observer);
}

}  // namespace krv::literal
