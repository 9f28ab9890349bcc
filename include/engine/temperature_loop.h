// The loop over rising temperatures shared by both clustering methods: it
// reports progress, records each temperature's clusters, computes the sizes
// and applies the stop rule. What happens at one temperature (the Monte-Carlo
// sweeps) is left to a TemperatureClusters.
#pragma once

#include <vector>

#include "engine.h"
#include "label_history.h"

namespace krv {

// The loop ends after a temperature at which
// minsize - sizeMargin > maxgrossi or maxgrossi <= smallestSize.
struct StopRule {
    int sizeMargin;
    int smallestSize;
};
constexpr StopRule spmcStopRule{2, 1};
constexpr StopRule scStopRule{4, 3};

// What a caller adds to each temperature.
class TemperatureHooks {
public:
    virtual ~TemperatureHooks() = default;
    // After the progress value of T has been reported; nextCount is the
    // counter's value for the following temperature.
    virtual void temperatureStarted(double /*T*/, int /*nextCount*/) {}
    // sizes[l - 1] is the number of points with label l at T, for every
    // label 1..NNC that has occurred so far (0 for labels not used at T).
    // False ends the loop at once, without the final progress value.
    virtual bool sizesComputed(double /*T*/, const std::vector<int>& /*sizes*/) { return true; }
};

class TemperatureClusters {
public:
    virtual ~TemperatureClusters() = default;
    // The clusters at T: ccluster[0..NP-1] become 1, 2, ... numbering the
    // clusters in the order of their smallest point index.
    virtual void clustersAt(double T, std::vector<int>& ccluster) = 0;
};

struct LoopSettings {
    double Tmin;
    double deltaT;
    int NP;
    int minsize;
    int NTsteps;
};

// Raises T from Tmin by deltaT while it is at most the stop temperature (5.0
// until the stop rule lowers it) plus a hundredth of a step, for rounding;
// then sets the progress to NT_Steps. Appends one label per point and
// temperature to whichcluster (which must hold NP lists). Returns the
// temperature at which the stop rule fired, or 5.0. A step that cannot
// advance T is not simulated (the loop returns 5.0 at once).
double temperatureLoop(const LoopSettings& settings, TemperatureClusters& clusters, StopRule rule,
                       LabelHistory& whichcluster, TemperatureHooks& hooks,
                       RunObserver& observer);

}  // namespace krv
