#include "temperature_step.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    double tmin;
    double deltaT;
    bool stalls;
};

const Case kCases[] = {
    {0.0, 1.0 / 110, false},
    {4.99, 0.5, false},
    {6.0, 0.01, false},    // above the cap: no temperature, no stall
    {0.0, kNaN, false},    // the cap is NaN: no temperature
    {kNaN, 0.1, false},
    {1e20, 1.0, false},
    {0.0, 0.0, true},
    {0.0, -0.1, true},
    {0.0, kInf, true},
    {-kInf, 0.1, true},
    {0.0, 1e-300, true},   // 0 + 1e-300 moves, but 5 + 1e-300 does not
    {-1e20, 1.0, true},    // -1e20 + 1 == -1e20
    {0.0, 1e-15, false},   // above the spacing of doubles at 5
};

TEST(TemperatureStep, StallsOnlyWhenTheLoopWouldNeverEnd) {
    for (const Case& c : kCases) {
        EXPECT_EQ(krv::temperatureStepStalls(c.tmin, c.deltaT), c.stalls)
            << "tmin " << c.tmin << " deltaT " << c.deltaT;
    }
}

}  // namespace
