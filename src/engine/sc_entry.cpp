/*
 * Forwards the public runSc entry to the literal engine's runSc with its arguments unchanged.
 */
#include "engine/engine.h"
#include "engine/literal/sc_run.h"

namespace krv {

RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer) {
    return literal::runSc(params, matrixPath, experimentPath, observer);
}

}  // namespace krv
