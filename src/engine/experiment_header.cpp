#include "experiment_header.h"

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

ExperimentHeaderLines readExperimentHeader(const std::string& path) {
    ExperimentHeaderLines header;
    InputFile file(path);
    if (file.isOpen()) {
        LineReader reader(file);
        const auto kept = [](std::size_t n) { return n != 0 && n != 12 && n != 15; };
        while (header.count < header.lines.size() &&
               reader.next(kept(header.count) ? std::string::npos : 0))
            header.lines[header.count++] = std::string(reader.line());
    }
    if (file.failure()) {
        header.failure = file.failure();
        header.count = 0;
        header.lines = {};
    }
    return header;
}

}  // namespace krv
