// What every reader and writer of an experiment file shares: its marker
// lines, the header's line numbers, the method a header names, the node lines
// of the SC section, and the names of the files made from an experiment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "read_file.h"

namespace krv {

enum class Method { Spmc, Sc };

// Method names as they stand in experiment files and report titles.
const char* methodName(Method method);   // "Superparamagnetic Clustering" / "Sequential Clustering"
// The method a line names whole; none for any other line.
std::optional<Method> methodNamed(std::string_view line);

// Marker lines.
constexpr std::string_view INPUT_MARK = "[Input]";
constexpr std::string_view MATRIX_MARK = "[Matrix]";
// The results header that ends the header and starts the method's section,
// by method in the order of its enumerators.
constexpr std::string_view RESULTS_HEADERS[] = {"[Results 1]", "[Results]"};
constexpr std::string_view resultsHeader(Method method) { return RESULTS_HEADERS[static_cast<int>(method)]; }
// In the SPMC section, between the size lines and the label lines.
constexpr std::string_view SPMC_LABELS_MARK = "[Results 2]";

// The header's lines, numbered from 0: the marker, the eleven parameters in
// their fixed order, the marker, the matrix path, the method and the results
// header.
constexpr std::size_t INPUT_MARK_LINE = 0;
constexpr std::size_t PARAMETER_COUNT = 11;
constexpr std::size_t parameterLine(std::size_t parameter) { return 1 + parameter; }
constexpr std::size_t TOLERANCE_LINE = parameterLine(PARAMETER_COUNT - 1);  // 11
constexpr std::size_t MATRIX_MARK_LINE = parameterLine(PARAMETER_COUNT);      // 12
constexpr std::size_t MATRIX_PATH_LINE = MATRIX_MARK_LINE + 1;                // 13
constexpr std::size_t METHOD_LINE = MATRIX_PATH_LINE + 1;                     // 14
constexpr std::size_t RESULTS_HEADER_LINE = METHOD_LINE + 1;                  // 15
constexpr std::size_t HEADER_LINES = RESULTS_HEADER_LINE + 1;                 // 16

// The node lines of an SC section, for the tree window and the report alike:
// every line after the last "[Results]" line met so far that holds a ':'.
// Member lines hold none. Fed the lines one after the other.
class NodeLineTest {
public:
    // Counts the line (from 1) and says whether it is a node line.
    bool isNodeLine(std::string_view line);
    // How many bytes of the next line decide: until the first mark only
    // whether it is the mark, so that long lines above it cost no memory.
    std::size_t bytesNeeded() const;
    // The number of the last "[Results]" line; 0 when none was met.
    std::size_t resultsLine() const { return m_resultsLine; }

private:
    std::size_t m_number = 0;
    std::size_t m_resultsLine = 0;
};

// The node lines of an experiment file, read one after the other (line ends
// LF, CR LF or CR). A file larger than a reader of the section takes is not
// read.
class NodeLineReader {
public:
    explicit NodeLineReader(const std::string& path);

    // The file's: CannotOpen, NotRegularFile, TooLarge (not read), or
    // ReadFailed once a read failed (the node lines end there).
    const Failure& failure() const;
    // The next node line; false at the end of the file or on a read error.
    bool next();
    std::string_view line() const { return m_lines.line(); }
    // The line after the current one, taken as a leaf's member line: it is
    // not counted or tested as a line of its own. Empty at the end of the file.
    std::string_view takeMemberLine();
    std::size_t resultsLine() const { return m_test.resultsLine(); }

private:
    bool readable() const { return m_file.isOpen() && !m_tooLarge; }

    InputFile m_file;
    Failure m_tooLarge;
    LineReader m_lines;
    NodeLineTest m_test;
};

// The files made from an experiment file are named after its path up to the
// last "." of the file's own name: a "." in a folder's name, or one that
// begins the file's name, is no extension, and a name without one is kept
// whole. So they lie beside the experiment file, whatever its name.
std::string evaluationFilePath(std::string_view experimentPath);  // "<...>_evaluate.txt"
std::string spmcReportPath(std::string_view experimentPath,
                           std::string_view temperatureText);     // "<...>_T<t>.pdf"
std::string scReportPath(std::string_view experimentPath);        // "<...>.pdf"

}  // namespace krv
