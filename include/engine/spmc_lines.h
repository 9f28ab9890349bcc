// The SPMC run's frame shared by its forms: the checks before the matrix is
// read, and the lines of its results section, appended as soon as known.
#pragma once

#include <string>
#include <vector>

#include "engine.h"

#include "label_history.h"
#include "line_file.h"
#include "temperature_loop.h"

namespace krv {

struct SpmcStart {
    RunReport report;
    double deltaT;  // (T_max - T_min) / NT_Steps
    bool simulate;  // false: nothing is read or appended
};

// An experiment file that cannot be appended to stops the run first, before
// the matrix is read (appendRefusal). Then counts the matrix lines: more than
// maxindex gives TooMany; then k below 1 or a step that cannot advance the
// temperature InvalidParameters.
SpmcStart startSpmc(const RunParameters& params, const std::string& matrixPath,
                    const std::string& experimentPath);

// One line "T size" per label 1..NNC; sizes[l - 1] is the size of label l at T.
// Each writer returns false at the first line the file did not take.
bool writeSizeLines(AppendFile& file, double T, const std::vector<int>& sizes);

// "[Results 2]", then per point its labels, each followed by a blank.
bool writeLabelLines(AppendFile& file, const LabelHistory& whichcluster);

// Appends each temperature's size lines as soon as they are known; a line
// that fails ends the loop.
class SizeLines : public TemperatureHooks {
public:
    explicit SizeLines(AppendFile& file) : file_(file) {}
    bool sizesComputed(double T, const std::vector<int>& sizes) override {
        return writeSizeLines(file_, T, sizes);
    }

private:
    AppendFile& file_;
};

}  // namespace krv
