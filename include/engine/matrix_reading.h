// The distance-matrix reading rule shared by both clustering methods.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace krv {

// The number of points: every LF ends a line, a last line without LF counts
// too, an empty file has none. A file that cannot be opened has no lines.
long countLines(const std::string& path);

// The matrix numbers in reading order, line breaks meaning nothing. From the
// first text that is not a number (or the end of the file) on, every further
// number reads as 0.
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
    // Makes sure the buffer holds, from the read position, a whole
    // white-space-delimited word (or all that is left of the file).
    void fillWord();
    bool refill();

    std::FILE* file_;
    std::size_t chunkSize_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace krv
