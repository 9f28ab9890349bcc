// The sixteen header lines of an experiment file, as Save writes them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "experiment_file.h"
#include "read_file.h"

namespace krv {

// The header text: "[Input]", the eleven parameter texts as typed, "[Matrix]",
// the matrix path text, the method name and the results header, each line
// ended by LF.
std::string formatExperimentHeader(const std::array<std::string, PARAMETER_COUNT>& parameterTexts,
                                   const std::string& matrixPathText, Method method);

// The most bytes a header line that Open puts into the form may hold: a
// parameter's text as much as a form field holds whole (GTK's entry takes
// at most 65,534 bytes of UTF-8), the matrix path as much as the system
// takes in a path (PATH_MAX, 4096 bytes with the terminating NUL: 4095).
std::size_t headerLineLimit(std::size_t line);

// The header lines of a stored experiment, as Open and the report take them:
// the file's first HEADER_LINES lines at most, read one after the other and no further
// (line ends LF, CR LF or CR). Only the lines that hold texts are kept: the
// eleven parameters (1 to 11), the matrix path (13) and the method (14).
struct ExperimentHeaderLines {
    // The file's, from its open or a read; or, read for the form, TooLarge
    // when a parameter or the matrix path is longer than its limit (lines
    // and count are then cleared too, overLong says which).
    Failure failure;
    std::size_t count = 0;  // lines read, at most HEADER_LINES
    std::array<std::string, HEADER_LINES> lines;  // the kept ones; the others are empty
    // Read for the form: the first parameter or matrix path line longer than
    // its limit; 0 when there is none. A longer method line only names no
    // method.
    std::size_t overLong = 0;
};

enum class HeaderReading {
    Whole,       // every kept line whole, as the report prints it
    ForTheForm,  // as Open takes it: each kept line up to its limit (the method
                 // line as far as a parameter's), so that a line of any length
                 // costs no more memory than that
};

ExperimentHeaderLines readExperimentHeader(const std::string& path,
                                           HeaderReading reading = HeaderReading::Whole);

}  // namespace krv
