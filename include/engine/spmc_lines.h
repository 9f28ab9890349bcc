// The SPMC run's frame shared by its forms: the checks before the matrix is
// read, and the lines of its results section, appended as soon as known.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

#include "engine/label_history.h"
#include "engine/line_file.h"
#include "engine/temperature_loop.h"

namespace krv {

struct SpmcStart {
    RunReport report;
    double deltaT;  // (T_max - T_min) / NT_Steps
    bool simulate;  // false: nothing is read or appended
};

// Counts the matrix lines: more than maxindex gives TooManyPoints, a step
// that cannot advance the temperature a Completed run without results.
SpmcStart startSpmc(const RunParameters& params, const std::string& matrixPath);

// One line "T size" per label 1..NNC; sizes[l - 1] is the size of label l at T.
void writeSizeLines(AppendFile& file, double T, const std::vector<int>& sizes);

// "[Results 2]", then per point its labels, each followed by a blank.
void writeLabelLines(AppendFile& file, const LabelHistory& whichcluster);

// Appends each temperature's size lines as soon as they are known.
class SizeLines : public TemperatureHooks {
public:
    explicit SizeLines(AppendFile& file) : file_(file) {}
    void sizesComputed(double T, const std::vector<int>& sizes) override {
        writeSizeLines(file_, T, sizes);
    }

private:
    AppendFile& file_;
};

}  // namespace krv
