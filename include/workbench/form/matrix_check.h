// Shape and syntax check of a distance-matrix file, without any window: the
// main window's CheckMatrix adds its message boxes and flags around it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace krv {

// What kept a file from passing, the first fault in reading order.
enum class MatrixFault {
    None,
    CannotOpen,
    NotRegularFile,  // a folder, a device, a FIFO
    ReadError,
    NoLines,
    EmptyLine,       // row faultRow holds nothing at all
    EmptyValue,      // two separators in a row, or one at a line's start or end
    NotANumber,      // faultText is no decimal number as the engine reads it
    OutOfRange,      // beyond the double range
    TooManyValues,   // row faultRow has more than rows values
    TooFewValues,    // row faultRow has valuesInRow values
    LoneCr,          // row faultRow ends with a CR that no LF follows
};

struct MatrixFileCheck {
    bool opened = false;  // the file could be opened and read
    int errorCode = 0;    // errno of the failed open or read
    long rows = 0;        // number of lines
    bool valid = false;   // N lines of N real numbers each
    MatrixFault fault = MatrixFault::None;
    long faultRow = 0;     // from 1
    long faultColumn = 0;  // from 1, for faults of one value
    long valuesInRow = 0;  // TooFewValues
    std::string faultText;  // the start of the faulty value
};

// Reads the file twice in large chunks: first it counts the lines (LF, CR LF
// or a lone CR end a line; a line end at the very end adds none) and calls
// afterCount with that number, then it checks every line. The separator is
// the TAB when the first line holds one, else the blank. Every piece between
// separators must be one number as the engine reads it (optional leading
// white space, sign, digits with an optional point and fraction, optional
// exponent: no hexadecimal, infinity or not-a-number forms) within the double
// range, and every line must end with LF or CR LF (or the end of the file), so
// that the engine reads every file that passes exactly as written.
// chunkBytes is the read size; the result does not depend on it. Anything
// that is not a regular file fails at once, without being read.
MatrixFileCheck checkMatrixFile(const std::string& path,
                                const std::function<void(long rows)>& afterCount = {},
                                size_t chunkBytes = size_t(1) << 20);

// One line naming the fault for the user (UTF-8, no line end), such as
// "Row 3, column 2: 'inf' is not a decimal number."; empty for None and
// CannotOpen (the check's caller says that one in its own box).
std::string describeMatrixFault(const MatrixFileCheck& check, const std::string& path);

}  // namespace krv
