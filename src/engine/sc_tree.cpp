/*
 * Runs the SC mode as a tree of splits over the distance matrix. runScTree checks the experiment
 * file and parameters, reads the whole matrix into distmatrix with row stride NP, and calls
 * recursion on all points. Each recursion call simulates its node through the NodeSimulator and
 * asks biggest for two stable clusters. It then either writes a split line and recurses into both,
 * or writes a leaf line followed by its member numbers. Node indices grow as 10 * parent + 1 or +
 * 2, and splitting stops past maxSplitIndex.
 */
#include "sc_tree.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include "line_file.h"
#include "matrix_reading.h"
#include "number_format.h"
#include "sc_lines.h"
#include "stable_cluster_search.h"
#include "temperature_step.h"

namespace krv {

// Worked case: Tmin 0, Tmax 1 and NTsteps 10 give 0.1, raised to deltaTmin when that is larger.
double scTemperatureStep(double Tmin, double Tmax, int NTsteps, double deltaTmin) {
    double deltaT = (Tmax - Tmin) / NTsteps;
    if (deltaTmin > deltaT) deltaT = deltaTmin;
    return deltaT;
}

int stepNumber(double stopTemperature, double Tmin, double deltaT) {
    // Worked case: stop 0.5, Tmin 0 and deltaT 0.1 give trunc(5.00001) + 1 = 6. The 1e-06 keeps a
    // quotient just under an integer from losing a step. A NaN fails both comparisons below and
    // gives INT_MAX.
    const double steps = std::trunc((stopTemperature - Tmin + 1e-06) / deltaT) + 1;
    if (!(steps < INT_MAX)) return INT_MAX;  // the search examines the recorded steps only
    if (!(steps > INT_MIN)) return INT_MIN;
    return static_cast<int>(steps);
}

void nodeRow(const ScMatrix& matrix, const std::vector<int>& MDDRNumber, int x, double* row) {
    // MDDRNumber holds 1-based point numbers into the full NPtotal-wide matrix, so entry y is the
    // distance between the node's x-th and y-th members.
    const double* matrixRow =
        matrix.distmatrix + static_cast<long>(MDDRNumber[x] - 1) * matrix.NPtotal;
    for (std::size_t y = 0; y < MDDRNumber.size(); ++y) row[y] = matrixRow[MDDRNumber[y] - 1];
}

double* distmatrix() {
    // Left uninitialised: a run writes every entry it reads, and untouched
    // pages of a small run cost no memory.
    static std::unique_ptr<double[]> matrix(new double[static_cast<long>(maxindex) * maxindex]);
    return matrix.get();
}

void TemperatureTrace::temperatureStarted(double T, int nextCount) {
    const std::string line =
        "Temperature T=" + formatG(T) + "\ngauge_count = " + std::to_string(nextCount) + "\n";
    std::fputs(line.c_str(), stderr);
}

Failure recursion(int NP, std::vector<int> MDDRNumber, int clustindex, const ScMatrix& matrix,
                  const ScRunValues& run, NodeSimulator& simulator, RunObserver& observer) {
    LabelHistory whichcluster(static_cast<std::size_t>(NP));
    const double stopTemperature =
        simulator.simulateNode(NP, MDDRNumber, matrix, run, whichcluster, observer);
    observer.progress(run.NTsteps);

    const int stepnumber = stepNumber(stopTemperature, run.Tmin, run.deltaT);
    std::array<std::vector<int>, 2> StableClusterNumbers;
    std::array<double, 3> stablesize = {0.0, 0.0, 0.0};
    const bool nostruc = biggest(NP, stepnumber, MDDRNumber, whichcluster, StableClusterNumbers,
                                 run.mins, run.stabmin, run.deltaT, stablesize, run.toleranz);
    whichcluster = LabelHistory();  // the subtree needs its memory more
    const std::string trace = "Tmax= " + formatG(stopTemperature) +
                              " \nNTSteps = " + std::to_string(run.NTsteps) +
                              "\nnoctruc=" + (nostruc ? "1" : "0") + "\n";
    std::fputs(trace.c_str(), stdout);

    // The file is opened before the children run, so a split line comes before their lines and the
    // handle stays open during the recursion.
    AppendFile file(run.outputfile_seqcl);
    if (!nostruc && clustindex <= maxSplitIndex) {
        if (!file.writeLine(splitNodeLine(clustindex, NP, stablesize[1], stablesize[2])))
            return file.failure();
        // The first stable cluster gets stablesize[0] points, and the second gets the rest of NP.
        const int N1 = static_cast<int>(stablesize[0]);
        Failure failure = recursion(N1, StableClusterNumbers[0], 10 * clustindex + 1, matrix, run,
                                    simulator, observer);
        // A failure in the first child skips the second.
        if (!failure)
            failure = recursion(NP - N1, StableClusterNumbers[1], 10 * clustindex + 2, matrix, run,
                                simulator, observer);
        if (failure) return failure;
    } else if (file.writeLine(
                   leafNodeLine(clustindex, NP, stablesize[1], stablesize[1] / stopTemperature))) {
        file.writeLine(memberLine(MDDRNumber));
    }
    file.close();
    return file.failure();
}

RunReport runScTree(const RunParameters& params, const std::string& matrixPath,
                    const std::string& experimentPath, NodeSimulator& simulator,
                    RunObserver& observer) {
    const double deltaT =
        scTemperatureStep(params.tmin, params.tmax, params.ntsteps, params.deltaTmin);
    std::fputs((" Experiment: = " + experimentPath + "\nPath = " + matrixPath + "\n").c_str(),
               stderr);

    RunReport report;
    // The experiment file is tried for appending before the matrix is read, so an unusable path
    // fails at once.
    report.failure = appendRefusal(experimentPath);
    if (report.failure) return report;
    report.lines = countLines(matrixPath);
    if (report.lines > maxindex) {
        report.failure.kind = FailureKind::TooMany;
        return report;
    }
    std::fputs(("NP = " + std::to_string(report.lines) + "\n").c_str(), stderr);
    if (!runnable(params, deltaT)) {
        report.failure.kind = FailureKind::InvalidParameters;
        return report;
    }

    // Every entry is written: from the first text that cannot be read on, 0.
    const int NP = static_cast<int>(report.lines);
    double* matrix = distmatrix();
    MatrixNumberStream numbers(matrixPath);
    // Row x starts at x * NP, packed for this run's NP rather than for maxindex.
    for (int x = 0; x < NP; ++x) numbers.readRow(matrix + static_cast<long>(x) * NP, NP);

    std::vector<int> MDDRNumber(static_cast<std::size_t>(NP));
    for (int x = 0; x < NP; ++x) MDDRNumber[x] = x + 1;
    const ScRunValues run{params.q,       params.mcs,      params.schwelle, params.tmin,
                          params.ntsteps, deltaT,          params.knear,    params.mins,
                          params.stabmin, params.toleranz, experimentPath};
    report.failure = recursion(NP, MDDRNumber, 0, ScMatrix{matrix, NP}, run, simulator, observer);
    return report;
}

}  // namespace krv
