// The working arrays of sequential clustering: the whole distance matrix of a
// run and the node simulation's own matrix set (Vicini, NN, Corr1), each sized
// for maxindex points, allocated on first use and reused by every run.
#pragma once

#include "engine/literal/arrays.h"

namespace krv::literal {

// maxindex * maxindex doubles, row-major with the run's row length NPtotal.
double* distmatrix();

// The node graph and the node simulation's bonds and counters.
MatrixSet& scMatrices();

}  // namespace krv::literal
