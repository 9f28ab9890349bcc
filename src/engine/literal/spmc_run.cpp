/*
 * Runs the literal engine's SPMC mode. It counts the matrix lines, builds the neighbour graph row
 * by row into the shared spmcMatrices set, and hands it to Simulation, which appends results to
 * the experiment file.
 */
#include "engine/literal/spmc_run.h"

#include "engine/literal/arrays.h"
#include "engine/literal/graph.h"
#include "engine/literal/matrix_reading.h"
#include "engine/literal/simulation.h"
#include "engine/temperature_step.h"

namespace krv::literal {

RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer) {
    // Worked case: tmin 0, tmax 1 and ntsteps 10 give deltaT = 0.1.
    const double deltaT = (params.tmax - params.tmin) / params.ntsteps;
    RunReport report;
    report.lines = countLines(matrixPath);
    if (report.lines > maxindex) {
        report.outcome = RunOutcome::TooManyPoints;
        return report;
    }
    // A stalling step returns the report as it is, with nothing simulated.
    if (temperatureStepStalls(params.tmin, deltaT)) return report;
    const int NP = static_cast<int>(report.lines);

    MatrixSet& set = spmcMatrices();
    MatrixNumberStream numbers(matrixPath);
    // The row callback ignores its index and reads the next NP numbers, so rows must be requested
    // in file order.
    Neighbourhood graph = buildGraph(set.vicini(), NP, params.knear,
                                     [&](int, double* row) { numbers.readRow(row, NP); });

    observer.status("Algorithm is running...");
    SimulationInput input{params.tmin, params.mins - 1, deltaT,          NP,
                          params.q,    params.mcs,      params.schwelle, &graph.abstaend,
                          graph.K,     graph.durchabst, params.ntsteps};
    Simulation(input, experimentPath, observer);
    observer.status("Calculations have been completed");
    return report;
}

}  // namespace krv::literal
