#include "matrix_path.h"

#include "experiment_header.h"
#include "one_line.h"

namespace krv {

std::string matrixPathProblem(std::string_view path) {
    // A line break would shift the header's later lines.
    if (holdsLineBreak(path)) return "The matrix file's name must not hold a line break (LF or CR).";
    // No file can have a longer name, and Open takes no longer line back.
    const std::size_t limit = headerLineLimit(MATRIX_PATH_LINE);
    if (path.size() > limit)
        return "The matrix file's name is longer than a path can be (" + std::to_string(limit) + " bytes).";
    return std::string();
}

}  // namespace krv
