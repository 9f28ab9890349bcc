#include "experiment_header.h"

#include <climits>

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

std::size_t headerLineLimit(std::size_t line) {
    return line == MATRIX_PATH_LINE ? PATH_MAX - 1 : 65534;
}

ExperimentHeaderLines readExperimentHeader(const std::string& path, HeaderReading reading) {
    ExperimentHeaderLines header;
    InputFile file(path);
    if (file.isOpen()) {
        LineReader reader(file);
        const auto kept = [](std::size_t n) { return n != 0 && n != 12 && n != 15; };
        const auto keep = [&](std::size_t n) {
            if (!kept(n)) return std::size_t{0};
            return reading == HeaderReading::Whole ? std::string::npos : headerLineLimit(n);
        };
        while (header.count < header.lines.size()) {
            const std::size_t n = header.count;
            if (!reader.next(keep(n))) break;
            header.lines[header.count++] = std::string(reader.line());
            if (kept(n) && n != METHOD_LINE && !reader.whole()) {
                header.overLong = n;
                break;
            }
        }
    }
    if (file.failure()) {
        header.failure = file.failure();
        header.overLong = 0;
    } else if (header.overLong != 0) {
        header.failure = {FailureKind::TooLarge, 0, "line " + std::to_string(header.overLong) + " is too long"};
    }
    if (header.failure) {
        header.count = 0;
        header.lines = {};
    }
    return header;
}

}  // namespace krv
