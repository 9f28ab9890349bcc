#include "engine.h"

#include <cstring>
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
    try {
        return run(params, matrixPath, experimentPath, observer);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {  // a size beyond what a vector can hold
    }
    RunReport report;
    report.outcome = RunOutcome::OutOfMemory;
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

std::string runFailureMessage(const RunReport& report, const std::string& experimentPath) {
    std::string first;
    switch (report.outcome) {
    case RunOutcome::Completed:
        return std::string();
    case RunOutcome::TooManyPoints:
        first = "The expected number of points, NP = " + std::to_string(report.lines) +
                " exceeds the maximal allowable number of points, maxindex = " +
                std::to_string(maxindex);
        break;
    case RunOutcome::InvalidParameters:
        first = "The parameters allow no run: 'k nearest neighbors' is below 1, or the "
                "temperature step does not advance the temperature.";
        break;
    case RunOutcome::WriteFailed:
        first = "The experiment file '" + experimentPath + "' could not be written (" +
                std::strerror(report.error) + ").";
        break;
    case RunOutcome::OutOfMemory:
        first = "There is not enough memory for this run.";
        break;
    }
    return first + "\nThe run has been stopped.";
}

}  // namespace krv
