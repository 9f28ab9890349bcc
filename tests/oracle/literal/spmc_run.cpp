/*
 * Runs the literal SPMC engine. startSpmc reads the parameters and decides whether to simulate;
 * when it does not, its report is returned as it is. Otherwise the matrix rows are streamed into
 * buildGraph on the SPMC matrix set, and Simulation runs with minsize set to mins - 1. The same
 * report is returned after the run.
 */
#include "engine/literal/spmc_run.h"

#include "engine/literal/arrays.h"
#include "engine/literal/graph.h"
#include "matrix_reading.h"
#include "spmc_lines.h"
#include "engine/literal/simulation.h"

namespace krv::literal {

RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer) {
    const SpmcStart start = startSpmc(params, matrixPath, experimentPath);
    if (!start.simulate) return start.report;
    const double deltaT = start.deltaT;
    // NP is the counted number of matrix lines.
    const int NP = static_cast<int>(start.report.lines);

    MatrixSet& set = spmcMatrices();
    MatrixNumberStream numbers(matrixPath);
    // x is ignored: the stream returns the next row, which is correct because buildGraph asks for
    // rows in order 0..NP-1.
    Neighbourhood graph = buildGraph(set.vicini(), NP, params.knear,
                                     [&](int, double* row) { numbers.readRow(row, NP); });

    observer.status("Algorithm is running...");
    SimulationInput input{params.tmin, params.mins - 1, deltaT,          NP,
                          params.q,    params.mcs,      params.schwelle, &graph.abstaend,
                          graph.K,     graph.durchabst, params.ntsteps};
    Simulation(input, experimentPath, observer);
    observer.status("Calculations have been completed");
    return start.report;
}

}  // namespace krv::literal
