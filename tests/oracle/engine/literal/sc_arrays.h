// The node simulation's own matrix set (Vicini, NN, Corr1), sized for
// maxindex points, allocated on first use and reused by every run.
#pragma once

#include "engine/literal/arrays.h"

namespace krv::literal {

MatrixSet& scMatrices();

}  // namespace krv::literal
