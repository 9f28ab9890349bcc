#include "engine/literal/sc_arrays.h"

namespace krv::literal {

// A static set built on the first call; later calls find the arrays already there.
MatrixSet& scMatrices() {
    static MatrixSet set;
    set.allocate();
    return set;
}

}  // namespace krv::literal
