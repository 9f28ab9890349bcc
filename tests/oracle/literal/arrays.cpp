#include "engine/literal/arrays.h"

#include "engine.h"

namespace krv::literal {

namespace {
constexpr long kEntries = static_cast<long>(maxindex) * maxindex;
}

void MatrixSet::allocate() {
    // Left uninitialised: every run clears what it uses, and untouched pages
    // of a small run cost no memory.
    if (!vicini_) vicini_.reset(new bool[kEntries]);
    if (!nn_) nn_.reset(new bool[kEntries]);
    if (!corr_) corr_.reset(new std::int32_t[kEntries]);
}

MatrixSet& spmcMatrices() {
    static MatrixSet set;
    set.allocate();
    return set;
}

}  // namespace krv::literal
