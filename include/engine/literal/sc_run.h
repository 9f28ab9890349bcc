// The sequential-clustering run, literal form: the whole matrix in memory,
// one node after the other in pre-order, each node simulated on its own
// neighbourhood graph and split at its most stable cluster.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace krv::literal {

// The largest node index that may still split: its children have nine digits.
constexpr int maxSplitIndex = 99999999;

// (T_max - T_min) / NT_Steps, never below Delta T_min.
double scTemperatureStep(double Tmin, double Tmax, int NTsteps, double deltaTmin);

// The number of steps the stable-cluster search examines:
// trunc((stop temperature - Tmin + 1e-06) / deltaT) + 1, kept in int range.
int stepNumber(double stopTemperature, double Tmin, double deltaT);

// The distance matrix of the run: D(a, b) for 1-based point numbers is
// distmatrix[(a - 1) * NPtotal + (b - 1)].
struct ScMatrix {
    const double* distmatrix;
    int NPtotal;
};

// What every node of one run gets alike.
struct ScRunValues {
    int Q;
    int MCS;
    double schwelle;
    double Tmin;
    int NTsteps;
    double deltaT;  // the SC step of the entry
    int knear;
    int mins;
    int stabmin;
    double toleranz;
    std::string outputfile_seqcl;  // the experiment file, appended to per node
};

// Processes the node of NP points (1-based point numbers in MDDRNumber, node
// order) with index clustindex, and its whole subtree: appends its node line,
// then either its children's lines or its member line.
void recursion(int NP, std::vector<int> MDDRNumber, int clustindex, const ScMatrix& matrix,
               const ScRunValues& run, RunObserver& observer);

// The entry: reads the matrix into distmatrix() and processes the root.
// More than maxindex lines, or a temperature step that cannot advance the
// temperature: nothing is read or appended.
RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer);

}  // namespace krv::literal
