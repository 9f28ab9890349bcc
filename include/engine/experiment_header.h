// The sixteen header lines of an experiment file, as Save writes them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "read_file.h"

namespace krv {

enum class Method { Spmc, Sc };

// Method names as they stand in experiment files and report titles.
const char* methodName(Method method);   // "Superparamagnetic Clustering" / "Sequential Clustering"
const char* resultsHeader(Method method);  // "[Results 1]" / "[Results]"

// The header text: "[Input]", the eleven parameter texts as typed, "[Matrix]",
// the matrix path text, the method name and the results header, each line
// ended by LF.
std::string formatExperimentHeader(const std::array<std::string, 11>& parameterTexts,
                                   const std::string& matrixPathText, Method method);

// The header lines of a stored experiment, as Open and the report take them:
// the file's first 16 lines at most, read one after the other and no further
// (line ends LF, CR LF or CR). Only the lines that hold texts are kept: the
// eleven parameters (1 to 11), the matrix path (13) and the method (14).
struct ExperimentHeaderLines {
    Failure failure;        // the file's, from its open or a read
    std::size_t count = 0;  // lines read, at most 16
    std::array<std::string, 16> lines;  // the kept ones; the others are empty
};

ExperimentHeaderLines readExperimentHeader(const std::string& path);

}  // namespace krv
