// The sixteen header lines of an experiment file, as Save writes them.
#pragma once

#include <array>
#include <string>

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

}  // namespace krv
