#include "engine/engine.h"

#include "engine/fast/runs.h"

namespace krv {

RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer) {
    return fast::runSpmc(params, matrixPath, experimentPath, observer);
}

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer) {
    return fast::runSc(params, matrixPath, experimentPath, observer);
}

std::string tooManyPointsMessage(long lines) {
    return "The expected number of points, NP = " + std::to_string(lines) +
           " exceeds the maximal allowable number of points, maxindex = " +
           std::to_string(maxindex) + "\nThe program will be terminated.";
}

}  // namespace krv
