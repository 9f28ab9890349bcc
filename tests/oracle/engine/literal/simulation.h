// The Potts-spin Monte-Carlo simulation over rising temperatures, kept
// literal: it is the reference a faster engine must match.
//
// Reuse by sequential clustering (Simulation2): call temperatureLoop with
//   - the SC matrix set (its own Vicini, NN, Corr1) as `matrices`,
//   - scStopRule,
//   - the node's label history (NP empty lists), which the caller keeps,
//   - hooks that write no size lines (the trace lines may go in
//     temperatureStarted),
// and write nothing afterwards: the loop itself already sets the progress to
// NT_Steps at its end and returns the stop temperature. Simulation() below is
// the SPMC form: it adds the file's marks, the size lines of each temperature
// and the label lines at the end.
#pragma once

#include <string>
#include <vector>

#include "engine.h"
#include "engine/literal/arrays.h"
#include "label_history.h"
#include "engine/literal/graph.h"
#include "temperature_loop.h"

namespace krv::literal {

struct SimulationInput {
    double Tmin;
    int minsize;
    double deltaT;
    int NP;
    int Q;
    int MCS;
    double schwelle;
    const std::vector<Map>* abst;  // edge distances of the graph in matrices.vicini
    double K;
    double durchabst;
    int NTsteps;
};

using krv::scStopRule;
using krv::spmcStopRule;
using krv::StopRule;
using krv::TemperatureHooks;

// Every temperature's simulation, then the progress value NT_Steps.
// Appends one label per point and temperature to whichcluster (which must
// hold NP lists). Returns the temperature at which the stop rule fired, or
// 5.0. The caller checks temperatureStepStalls() first; a step that cannot
// advance T is not simulated here (the loop returns 5.0 at once).
double temperatureLoop(const SimulationInput& in, const SimulationMatrices& matrices,
                       StopRule rule, LabelHistory& whichcluster, TemperatureHooks& hooks,
                       RunObserver& observer);

// The SPMC simulation: the loop on the SPMC matrix set with its stop rule,
// appending the size lines of each temperature as soon as it is done, then
// "[Results 2]" and one label line per point. A file that cannot be opened
// for appending receives nothing; the run still completes.
double Simulation(const SimulationInput& in, const std::string& outputfile_exp,
                  RunObserver& observer);

}  // namespace krv::literal
