/*
 * Names and files around an experiment: method names as the header writes them, the search for
 * node lines in an SC tree file, and the evaluation and report paths made from the experiment
 * path's stem. NodeLineReader passes each line to NodeLineTest, which numbers every line and
 * accepts lines holding ':' only after the results header. Until then the test asks for the
 * header's length plus one byte per line; after it, for npos.
 */
#include "experiment_file.h"

#include "sc_lines.h"

namespace krv {

namespace {

// By method, in the order of its enumerators.
const char* const METHOD_NAMES[] = {"Superparamagnetic Clustering", "Sequential Clustering"};
constexpr std::string_view SC_RESULTS_HEADER = resultsHeader(Method::Sc);

// The experiment path up to the last "." of its file's own name; the whole
// path where that name has none after its leading dots.
std::string_view nameStem(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t first = path.find_first_not_of('.', name);
    const std::size_t dot = path.rfind('.');
    if (first == std::string_view::npos || dot == std::string_view::npos || dot < first) return path;
    return path.substr(0, dot);
}

std::string stemPlus(std::string_view experimentPath, std::string_view suffix) {
    std::string path(nameStem(experimentPath));
    path += suffix;
    return path;
}

}  // namespace

// The enumerator's value indexes the array: Spmc 0, Sc 1.
const char* methodName(Method method) { return METHOD_NAMES[static_cast<int>(method)]; }

// The whole line must match exactly, without trimming: "Sequential Clustering" gives Sc, anything
// else nullopt.
std::optional<Method> methodNamed(std::string_view line) {
    for (Method method : {Method::Spmc, Method::Sc})
        if (line == methodName(method)) return method;
    return std::nullopt;
}

bool NodeLineTest::isNodeLine(std::string_view line) {
    // Every line is counted; a second results header moves the start to the later line, and the
    // header line itself never counts as a node line.
    ++m_number;
    if (line == SC_RESULTS_HEADER) m_resultsLine = m_number;
    return m_resultsLine != 0 && m_number > m_resultsLine && line.find(':') != std::string_view::npos;
}

std::size_t NodeLineTest::bytesNeeded() const {
    return m_resultsLine != 0 ? std::string::npos : SC_RESULTS_HEADER.size() + 1;
}

// A file above maxTreeFileBytes is marked TooLarge; failure() reports that before the file's own
// failure.
NodeLineReader::NodeLineReader(const std::string& path) : m_file(path), m_lines(m_file) {
    if (m_file.isOpen() && m_file.size() > maxTreeFileBytes)
        m_tooLarge = {FailureKind::TooLarge, 0, std::string()};
}

const Failure& NodeLineReader::failure() const { return m_tooLarge ? m_tooLarge : m_file.failure(); }

bool NodeLineReader::next() {
    if (!readable()) return false;
    // Skips lines until a node line; false at the end or when the reader is not readable.
    while (m_lines.next(m_test.bytesNeeded()))
        if (m_test.isNodeLine(m_lines.line())) return true;
    return false;
}

std::string_view NodeLineReader::takeMemberLine() {
    // The member line is taken without the node test, so m_test does not count it; empty at the
    // end.
    return readable() && m_lines.next() ? m_lines.line() : std::string_view();
}

std::string evaluationFilePath(std::string_view experimentPath) {
    // "run/exp.txt" → "run/exp_evaluate.txt"; with temperature "0.05" the SPMC report is
    // "run/exp_T0.05.pdf" and the SC report "run/exp.pdf".
    return stemPlus(experimentPath, "_evaluate.txt");
}

std::string spmcReportPath(std::string_view experimentPath, std::string_view temperatureText) {
    return stemPlus(experimentPath, "_T" + std::string(temperatureText) + ".pdf");
}

std::string scReportPath(std::string_view experimentPath) { return stemPlus(experimentPath, ".pdf"); }

}  // namespace krv
