#include "engine/literal/sc_arrays.h"

#include <memory>

#include "engine/engine.h"

namespace krv::literal {

double* distmatrix() {
    // Left uninitialised: a run writes every entry it reads, and untouched
    // pages of a small run cost no memory.
    static std::unique_ptr<double[]> matrix(new double[static_cast<long>(maxindex) * maxindex]);
    return matrix.get();
}

MatrixSet& scMatrices() {
    static MatrixSet set;
    set.allocate();
    return set;
}

}  // namespace krv::literal
