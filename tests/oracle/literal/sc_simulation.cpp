/*
 * Runs the shared temperature loop on the SC matrix set with the SC stop rule. It uses
 * TemperatureTrace hooks and writes no experiment lines, only a fixed line on standard error.
 */
#include "engine/literal/sc_simulation.h"

#include <cstdio>

#include "engine/literal/sc_arrays.h"
#include "sc_tree.h"

namespace krv::literal {

double Simulation2(const SimulationInput& in, LabelHistory& whichcluster, RunObserver& observer) {
    TemperatureTrace trace;
    const double Tmax =
        temperatureLoop(in, scMatrices().matrices(), scStopRule, whichcluster, trace, observer);
    std::fputs("c_count = 1\n", stderr);
    return Tmax;
}

}  // namespace krv::literal
