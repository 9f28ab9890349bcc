// The simulation of one sequential-clustering node: the Potts-spin
// simulation on the SC matrix set with the SC stop rule, recording the labels
// into the node's history and writing nothing to the experiment file.
#pragma once

#include "engine.h"
#include "engine/literal/simulation.h"

namespace krv::literal {

// in.minsize is mins itself; the graph of in.abst must be the one built in
// scMatrices(). Appends one label per point and simulated temperature to
// whichcluster (NP lists, which the caller keeps) and returns the node's stop
// temperature: where the stop rule fired, or 5.0.
double Simulation2(const SimulationInput& in, LabelHistory& whichcluster, RunObserver& observer);

}  // namespace krv::literal
