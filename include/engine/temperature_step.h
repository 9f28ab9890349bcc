// Guards of both clustering methods before anything is read.
#pragma once

#include "engine.h"

namespace krv {

// The loop runs T = tmin, tmin + deltaT, ... while T <= 5.0 + deltaT / 100.
// True when that loop would compute a temperature but could never end: tmin
// is within the cap and deltaT is not > 0, deltaT or tmin is not finite, or
// deltaT is at most the spacing of doubles at max(|tmin|, cap), so that
// adding it may leave T unchanged. A run with such a step appends nothing and
// returns. When tmin lies above the cap (or the cap is not a number) the loop
// simply computes no temperature and the result is false.
bool temperatureStepStalls(double tmin, double deltaT);

// What every run needs: k at least 1 (the picks of the graph) and a
// temperature step that does not stall.
bool runnable(const RunParameters& params, double deltaT);

}  // namespace krv
