/*
 * Tells whether the temperature loop would start but could not advance T, and whether a run's
 * parameters allow it.
 */
#include "temperature_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace krv {

bool temperatureStepStalls(double tmin, double deltaT) {
    double cap = 5.0 + deltaT / 100;
    if (!(tmin <= cap)) return false;
    if (!(deltaT > 0) || !std::isfinite(deltaT) || !std::isfinite(tmin)) return true;
    double m = std::max(std::fabs(tmin), cap);
    // The gap to the next double at the range's largest magnitude; e.g. near 5 it is about
    // 8.9e-16, and a smaller step would leave T unchanged.
    double spacing = std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
    return deltaT <= spacing;
}

bool runnable(const RunParameters& params, double deltaT) {
    return params.knear >= 1 && !temperatureStepStalls(params.tmin, deltaT);
}

}  // namespace krv
