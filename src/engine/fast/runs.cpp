/*
 * Runs the two clustering modes on the fast engine. runSpmc builds a neighbour graph from the
 * whole matrix file, runs PottsClusters through temperatureLoop, and appends one size line per
 * cluster per temperature through SizeLines, followed by the label lines. runSc hands a
 * FastNodeSimulator to runScTree, which calls simulateNode for each tree node with that node's
 * submatrix. After either run std::rand is reseeded with 42 and advanced by the draw count the
 * clusters last reported.
 */
#include "fast/runs.h"

#include <cstdio>
#include <cstdlib>

#include "fast/graph.h"
#include "fast/potts.h"
#include "line_file.h"
#include "matrix_reading.h"
#include "spmc_lines.h"
#include "temperature_loop.h"

namespace krv::fast {

void replayLibraryRandom(long draws) {
    // A negative count leaves std::rand's state untouched, while zero only reseeds it.
    if (draws < 0) return;
    std::srand(42);
    for (long n = 0; n < draws; ++n) std::rand();
}

RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer) {
    const SpmcStart start = startSpmc(params, matrixPath, experimentPath);
    // When startSpmc rules out a simulation, its report is returned unchanged and the matrix is
    // never read.
    if (!start.simulate) return start.report;
    const double deltaT = start.deltaT;
    const int NP = static_cast<int>(start.report.lines);

    GraphBuilder builder(NP, params.knear);
    {
        // The block closes the number stream once all NP rows are in the builder, before the long
        // simulation starts.
        MatrixNumberStream numbers(matrixPath);
        std::vector<double> row(static_cast<std::size_t>(NP));
        for (int x = 0; x < NP; ++x) {
            numbers.readRow(row.data(), NP);
            builder.addRow(x, row.data());
        }
    }
    const Graph graph = builder.finish();

    observer.status("Algorithm is running...");
    PottsClusters clusters(graph, {params.q, params.mcs, params.schwelle});
    LabelHistory whichcluster(static_cast<std::size_t>(NP));
    AppendFile file(experimentPath);
    // If the experiment file cannot be opened for appending, no simulation runs and the failure
    // goes back in the report.
    if (!file.failed()) {
        SizeLines hooks(file);
        // mins - 1 goes in as the minimum size that the stop rule compares the largest cluster
        // against.
        const LoopSettings settings{params.tmin, deltaT, NP, params.mins - 1, params.ntsteps};
        temperatureLoop(settings, clusters, spmcStopRule, whichcluster, hooks, observer);
        replayLibraryRandom(clusters.lastDraws());
    }
    // Short-circuiting skips writing labels when the file failed earlier, and a failed close still
    // turns into a failure report.
    if (file.failed() || !writeLabelLines(file, whichcluster) || !file.close()) {
        RunReport failed = start.report;
        failed.failure = file.failure();
        return failed;
    }
    observer.status("Calculations have been completed");
    return start.report;
}

double FastNodeSimulator::simulateNode(int NP, const std::vector<int>& MDDRNumber,
                                       const ScMatrix& matrix, const ScRunValues& run,
                                       LabelHistory& whichcluster, RunObserver& observer) {
    GraphBuilder builder(NP, run.knear);
    std::vector<double> row(static_cast<std::size_t>(NP));
    for (int x = 0; x < NP; ++x) {
        nodeRow(matrix, MDDRNumber, x, row.data());
        builder.addRow(x, row.data());
    }
    const Graph graph = builder.finish();

    PottsClusters clusters(graph, {run.Q, run.MCS, run.schwelle});
    TemperatureTrace trace;
    const LoopSettings settings{run.Tmin, run.deltaT, NP, run.mins, run.NTsteps};
    const double Tmax =
        temperatureLoop(settings, clusters, scStopRule, whichcluster, trace, observer);
    std::fputs("c_count = 1\n", stderr);
    // A negative draw count keeps the one from an earlier node, so runSc replays the last count
    // any node reported.
    if (clusters.lastDraws() >= 0) lastDraws_ = clusters.lastDraws();
    return Tmax;
}

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer) {
    FastNodeSimulator simulator;
    const RunReport report = runScTree(params, matrixPath, experimentPath, simulator, observer);
    replayLibraryRandom(simulator.lastDraws());
    return report;
}

}  // namespace krv::fast
