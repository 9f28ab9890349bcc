// Shape and syntax check of a distance-matrix file, without any window: the
// main window's CheckMatrix adds its message boxes and flags around it.
#pragma once

#include <functional>
#include <string>

namespace krv {

struct MatrixFileCheck {
    bool opened = false;  // the file could be opened and read
    int errorCode = 0;    // errno of the failed open or read
    long rows = 0;        // number of lines
    bool valid = false;   // N lines of N real numbers each
};

// Reads the file twice in large chunks: first it counts the lines (LF, CR LF
// or a lone CR end a line; a line end at the very end adds none) and calls
// afterCount with that number, then it checks every line. The separator is
// the TAB when the first line holds one, else the blank; every piece between
// separators must convert wholly as krv::convertReal does. chunkBytes is the
// read size; the result does not depend on it.
MatrixFileCheck checkMatrixFile(const std::string& path,
                                const std::function<void(long rows)>& afterCount = {},
                                size_t chunkBytes = size_t(1) << 20);

}  // namespace krv
