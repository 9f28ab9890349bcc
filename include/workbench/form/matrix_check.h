// Shape and syntax check of a distance-matrix file, without any window: the
// main window's CheckMatrix adds its message boxes and flags around it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "failure.h"

namespace krv {

// What a check found. Its failure, None for a file that passed:
// CannotOpen, NotRegularFile (a folder, a device, a FIFO) or ReadFailed with
// the errno; Malformed, for the first fault in reading order, with the line
// that names it for the user as detail.
struct MatrixFileCheck {
    long rows = 0;  // number of lines
    Failure failure;
    long faultRow = 0;     // a Malformed line's row, from 1
    long faultColumn = 0;  // from 1, for faults of one value

    // N lines of N real numbers each.
    bool valid() const { return !failure; }
};

// Reads the file twice in large chunks: first it counts the lines (LF, CR LF
// or a lone CR end a line; a line end at the very end adds none) and calls
// afterCount with that number, then it checks every line. The separator is
// the TAB when the first line holds one, else the blank. Every piece between
// separators must be one number as the engine reads it (optional leading
// white space, sign, digits with an optional point and fraction, optional
// exponent: no hexadecimal, infinity or not-a-number forms) within the double
// range, and every line must end with LF or CR LF (or the end of the file), so
// that the engine reads every file that passes exactly as written. A file
// with an empty line is told by that line, since the line also counts as a
// row; one that begins with a byte-order mark, or is UTF-16, is told so.
// chunkBytes is the read size; the result does not depend on it. Anything
// that is not a regular file fails at once, without being read.
MatrixFileCheck checkMatrixFile(const std::string& path,
                                const std::function<void(long rows)>& afterCount = {},
                                size_t chunkBytes = size_t(1) << 20);

// One line naming the fault for the user (UTF-8, no line end), such as
// "Row 3, column 2: 'inf' is not a decimal number." or, for a file that
// cannot be opened, its path and the system's reason; empty for a file that
// passed.
std::string describeMatrixFault(const MatrixFileCheck& check, const std::string& path);

}  // namespace krv
