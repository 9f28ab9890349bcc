/*
 * Builds an experiment header as fixed numbered lines (two marks, the parameter texts, the matrix
 * path, the method name and its results header), each ending in a newline. It also reads those
 * lines back from a file, capping each kept line's length unless reading whole. On any failure it
 * returns no lines.
 */
#include "experiment_header.h"

#include <climits>

namespace krv {

std::string formatExperimentHeader(const std::array<std::string, PARAMETER_COUNT>& parameterTexts,
                                   const std::string& matrixPathText, Method method) {
    std::array<std::string_view, HEADER_LINES> lines;
    lines[INPUT_MARK_LINE] = INPUT_MARK;
    for (std::size_t p = 0; p < PARAMETER_COUNT; ++p) lines[parameterLine(p)] = parameterTexts[p];
    lines[MATRIX_MARK_LINE] = MATRIX_MARK;
    lines[MATRIX_PATH_LINE] = matrixPathText;
    lines[METHOD_LINE] = methodName(method);
    lines[RESULTS_HEADER_LINE] = resultsHeader(method);
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::size_t headerLineLimit(std::size_t line) {
    // The matrix path line may reach PATH_MAX - 1 characters; every other line is capped at 65534.
    return line == MATRIX_PATH_LINE ? PATH_MAX - 1 : 65534;
}

ExperimentHeaderLines readExperimentHeader(const std::string& path, HeaderReading reading) {
    ExperimentHeaderLines header;
    InputFile file(path);
    if (file.isOpen()) {
        LineReader reader(file);
        const auto kept = [](std::size_t n) {
            return n != INPUT_MARK_LINE && n != MATRIX_MARK_LINE && n != RESULTS_HEADER_LINE;
        };
        const auto keep = [&](std::size_t n) {
            // The mark lines and the results header get a limit of zero.
            if (!kept(n)) return std::size_t{0};
            return reading == HeaderReading::Whole ? std::string::npos : headerLineLimit(n);
        };
        while (header.count < header.lines.size()) {
            const std::size_t n = header.count;
            if (!reader.next(keep(n))) break;
            header.lines[header.count++] = std::string(reader.line());
            // A kept line other than the method line that was cut short records its index and
            // stops reading.
            if (kept(n) && n != METHOD_LINE && !reader.whole()) {
                header.overLong = n;
                break;
            }
        }
    }
    // A file failure outranks an over-long line, so overLong is cleared.
    if (file.failure()) {
        header.failure = file.failure();
        header.overLong = 0;
    } else if (header.overLong != 0) {
        header.failure = {FailureKind::TooLarge, 0, "line " + std::to_string(header.overLong) + " is too long"};
    }
    // Any failure empties the result, so callers never see a partial header.
    if (header.failure) {
        header.count = 0;
        header.lines = {};
    }
    return header;
}

}  // namespace krv
