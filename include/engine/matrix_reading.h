// The distance-matrix reading rule shared by both clustering methods.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "read_file.h"

namespace krv {

struct OpenedMatrix {
    std::FILE* file = nullptr;  // the caller closes it (null after a failure)
    Failure failure;
};

// Opens a matrix file for reading in binary, as every reader opens its file
// (InputFile): anything but a regular file is refused at once.
OpenedMatrix openMatrixFile(const std::string& path);

// The number of points: every LF ends a line, a last line without LF counts
// too, an empty file has none. A file that cannot be opened, or is not a
// regular file, has no lines. chunkSize is the read size; the count does not
// depend on it.
long countLines(const std::string& path, std::size_t chunkSize = 1 << 16);

// The matrix numbers in reading order, line breaks meaning nothing. From the
// first text that is not a number (or the end of the file) on, every further
// number reads as 0. One pass in memory bounded by the chunk size, however
// long a number or a line is.
class MatrixNumberStream {
public:
    explicit MatrixNumberStream(const std::string& path, std::size_t chunkSize = 1 << 20);
    ~MatrixNumberStream();
    MatrixNumberStream(const MatrixNumberStream&) = delete;
    MatrixNumberStream& operator=(const MatrixNumberStream&) = delete;

    double next();
    // Reads n numbers into row[0..n-1].
    void readRow(double* row, int n);

private:
    // Reads the next chunk in place of the whole buffer; false at the end.
    bool refill();
    // The number at pos_ when it may reach past the buffer's end.
    double readAcross();

    std::FILE* file_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;  // not cleared: only read bytes are used
    std::size_t size_ = 0;  // bytes of buffer_ in use
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace krv
