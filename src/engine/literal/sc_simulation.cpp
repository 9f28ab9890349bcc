/*
 * Runs the literal engine's temperature loop for one tree node on the shared scMatrices set, with
 * the tree-node stop rule, and traces each temperature to stderr.
 */
#include "engine/literal/sc_simulation.h"

#include <cstdio>
#include <string>

#include "engine/literal/sc_arrays.h"
#include "engine/number_format.h"

namespace krv::literal {

namespace {

// Trace lines only; each temperature's goes out in one write.
class TemperatureTrace : public TemperatureHooks {
public:
    void temperatureStarted(double T, int nextCount) override {
        const std::string line =
            "Temperature T=" + formatG(T) + "\ngauge_count = " + std::to_string(nextCount) + "\n";
        std::fputs(line.c_str(), stderr);
    }
};

}  // namespace

double Simulation2(const SimulationInput& in, LabelHistory& whichcluster, RunObserver& observer) {
    TemperatureTrace trace;
    const double Tmax =
        temperatureLoop(in, scMatrices().matrices(), scStopRule, whichcluster, trace, observer);
    // Each node's trace ends with a fixed c_count line once its loop is done.
    std::fputs("c_count = 1\n", stderr);
    return Tmax;
}

}  // namespace krv::literal
