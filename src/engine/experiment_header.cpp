#include "engine/experiment_header.h"

namespace krv {

const char* methodName(Method method) {
    return method == Method::Spmc ? "Superparamagnetic Clustering" : "Sequential Clustering";
}

const char* resultsHeader(Method method) {
    return method == Method::Spmc ? "[Results 1]" : "[Results]";
}

std::string formatExperimentHeader(const std::array<std::string, 11>& parameterTexts,
                                   const std::string& matrixPathText, Method method) {
    std::string text = "[Input]\n";
    for (const std::string& p : parameterTexts) {
        text += p;
        text += '\n';
    }
    text += "[Matrix]\n";
    text += matrixPathText;
    text += '\n';
    text += methodName(method);
    text += '\n';
    text += resultsHeader(method);
    text += '\n';
    return text;
}

}  // namespace krv
