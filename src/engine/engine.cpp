/*
 * Runs the two clustering methods behind one guard that turns a failed allocation into a report
 * with OutOfMemory, and words a run report's failure as the message for the user. Every failure
 * message ends by saying the run has been stopped.
 */
#include "engine.h"

#include <new>
#include <stdexcept>

#include "fast/runs.h"

namespace krv {

namespace {

using Run = RunReport (*)(const RunParameters&, const std::string&, const std::string&,
                          RunObserver&);

// What the run holds is released on the way out; the process-wide arrays
// stay for the next run.
RunReport guarded(Run run, const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer) {
    // Only the two exceptions below are caught; any other passes to the caller.
    try {
        return run(params, matrixPath, experimentPath, observer);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {  // a size beyond what a vector can hold
    }
    // Apart from its kind the report keeps its defaults.
    RunReport report;
    report.failure.kind = FailureKind::OutOfMemory;
    return report;
}

}  // namespace

RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer) {
    return guarded(fast::runSpmc, params, matrixPath, experimentPath, observer);
}

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer) {
    return guarded(fast::runSc, params, matrixPath, experimentPath, observer);
}

// Example: 6000 lines give "NP = 6000 exceeds …", followed by maxindex.
std::string tooManyPointsText(long lines) {
    return "The expected number of points, NP = " + std::to_string(lines) +
           " exceeds the maximal allowable number of points, maxindex = " +
           std::to_string(maxindex);
}

std::string runFailureMessage(const RunReport& report, const std::string& experimentPath) {
    const Failure& failure = report.failure;
    std::string first;
    switch (failure.kind) {
    case FailureKind::None:
        // An empty text means there is nothing to report.
        return std::string();
    case FailureKind::TooMany:
        // report.lines holds the count of points the run expected.
        first = tooManyPointsText(report.lines);
        break;
    case FailureKind::InvalidParameters:
        first = "The parameters allow no run: 'k nearest neighbors' is below 1, or the "
                "temperature step does not advance the temperature.";
        break;
    case FailureKind::OutOfMemory:
        first = "There is not enough memory for this run.";
        break;
    case FailureKind::CannotOpen:
    case FailureKind::NotRegularFile:
    case FailureKind::WriteFailed:
    default:  // the experiment file's: no other kind ends a run
        first = "The experiment file '" + experimentPath + "' could not be written (" +
                failure.reason() + ").";
        break;
    }
    return first + "\nThe run has been stopped.";
}

}  // namespace krv
