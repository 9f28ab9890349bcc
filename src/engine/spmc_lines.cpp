/*
 * Prepares a run and writes its result lines. startSpmc derives the temperature step, then refuses
 * the run on an experiment-file refusal, on a matrix with more than maxindex lines, or on
 * parameters that `runnable` rejects, in that order. The two writers append to an AppendFile and
 * stop at the first failed write.
 */
#include "spmc_lines.h"

#include <string>

#include "matrix_reading.h"
#include "number_format.h"
#include "temperature_step.h"

namespace krv {

SpmcStart startSpmc(const RunParameters& params, const std::string& matrixPath,
                    const std::string& experimentPath) {
    // The step spreads the range over ntsteps steps, e.g. tmin 0, tmax 2, ntsteps 20 gives 0.1.
    // simulate stays false until every check has passed.
    SpmcStart start{RunReport(), (params.tmax - params.tmin) / params.ntsteps, false};
    start.report.failure = appendRefusal(experimentPath);
    if (start.report.failure) return start;
    start.report.lines = countLines(matrixPath);
    // An over-long matrix returns with its line count recorded and simulate still false.
    if (start.report.lines > maxindex) {
        start.report.failure.kind = FailureKind::TooMany;
        return start;
    }
    start.simulate = runnable(params, start.deltaT);
    if (!start.simulate) start.report.failure.kind = FailureKind::InvalidParameters;
    return start;
}

bool writeSizeLines(AppendFile& file, double T, const std::vector<int>& sizes) {
    const std::string temperature = formatG(T);
    for (int size : sizes) {
        // One line per cluster, such as "0.5 12", all with the same formatted temperature.
        if (!file.writeLine(temperature + " " + std::to_string(size))) return false;
    }
    return true;
}

bool writeLabelLines(AppendFile& file, const LabelHistory& whichcluster) {
    if (!file.writeLine("[Results 2]")) return false;
    std::string line;
    for (const std::vector<int>& labels : whichcluster) {
        line.clear();
        for (int label : labels) {
            line += std::to_string(label);
            line += ' ';
        }
        if (!file.writeLine(line)) return false;
    }
    return true;
}

}  // namespace krv
