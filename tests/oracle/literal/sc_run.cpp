/*
 * The literal SC engine. For each tree node, LiteralNodeSimulator builds the node's graph into the
 * vicini of the SC matrix set and then runs Simulation2 on that same set. recursion and runSc only
 * create a simulator and pass it to the shared tree code, which calls simulateNode once per node.
 * Every node therefore reuses the same process-wide SC matrices.
 */
#include "engine/literal/sc_run.h"

#include "engine/literal/graph.h"
#include "engine/literal/sc_arrays.h"
#include "engine/literal/sc_simulation.h"

namespace krv::literal {

double LiteralNodeSimulator::simulateNode(int NP, const std::vector<int>& MDDRNumber,
                                          const ScMatrix& matrix, const ScRunValues& run,
                                          LabelHistory& whichcluster, RunObserver& observer) {
    // Rows come from the in-memory matrix restricted to the node's points. buildGraph asks for
    // them in order 0..NP-1.
    const Neighbourhood graph =
        buildGraph(scMatrices().vicini(), NP, run.knear,
                   [&](int x, double* row) { nodeRow(matrix, MDDRNumber, x, row); });
    // minsize is run.mins as it stands, not mins - 1 as in the SPMC run. abst points into graph,
    // which stays alive until Simulation2 returns.
    const SimulationInput input{run.Tmin, run.mins,        run.deltaT,   NP,
                                run.Q,    run.MCS,         run.schwelle, &graph.abstaend,
                                graph.K,  graph.durchabst, run.NTsteps};
    return Simulation2(input, whichcluster, observer);
}

void recursion(int NP, std::vector<int> MDDRNumber, int clustindex, const ScMatrix& matrix,
               const ScRunValues& run, RunObserver& observer) {
    LiteralNodeSimulator simulator;
    // The simulator is a local, so it lives only for this call of the shared recursion.
    krv::recursion(NP, std::move(MDDRNumber), clustindex, matrix, run, simulator, observer);
}

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer) {
    LiteralNodeSimulator simulator;
    return runScTree(params, matrixPath, experimentPath, simulator, observer);
}

}  // namespace krv::literal
