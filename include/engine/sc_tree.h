// The sequential-clustering run: the whole matrix in memory, one node after
// the other in pre-order, each node simulated on its own neighbourhood graph
// and split at its most stable cluster. How a node is simulated is left to a
// NodeSimulator, so the production engine and the reference share the tree.
#pragma once

#include <string>
#include <vector>

#include "engine.h"
#include "label_history.h"
#include "temperature_loop.h"

namespace krv {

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

// Row x of a node's own matrix: row[y] = D(MDDRNumber[x], MDDRNumber[y]) for
// the node's points y.
void nodeRow(const ScMatrix& matrix, const std::vector<int>& MDDRNumber, int x, double* row);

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

class NodeSimulator {
public:
    virtual ~NodeSimulator() = default;
    // Builds the graph of the node's NP points (1-based numbers in
    // MDDRNumber) and simulates it with the SC stop rule: appends one label
    // per point and temperature to whichcluster (NP lists) and returns the
    // stop temperature (where the rule fired, or 5.0).
    virtual double simulateNode(int NP, const std::vector<int>& MDDRNumber,
                                const ScMatrix& matrix, const ScRunValues& run,
                                LabelHistory& whichcluster, RunObserver& observer) = 0;
};

// The trace lines of a node's temperatures (standard error; no interface).
class TemperatureTrace : public TemperatureHooks {
public:
    void temperatureStarted(double T, int nextCount) override;
};

// Processes the node of NP points with index clustindex, and its whole
// subtree: appends its node line, then either its children's lines or its
// member line, opening the experiment file anew for each node. Returns the
// failure of the first open or line the experiment file did not take (such
// as a file removed since the last node), after which nothing more is
// simulated or written.
Failure recursion(int NP, std::vector<int> MDDRNumber, int clustindex, const ScMatrix& matrix,
                  const ScRunValues& run, NodeSimulator& simulator, RunObserver& observer);

// The entry: reads the matrix into distmatrix() and processes the root.
// An experiment file that cannot be appended to (appendRefusal), more than
// maxindex lines, k below 1 or a temperature step that cannot advance the
// temperature: nothing is read or appended, in this order of checks.
RunReport runScTree(const RunParameters& params, const std::string& matrixPath,
                    const std::string& experimentPath, NodeSimulator& simulator,
                    RunObserver& observer);

// maxindex * maxindex doubles, row-major with the run's row length NPtotal;
// allocated on first use and reused by every run.
double* distmatrix();

}  // namespace krv
