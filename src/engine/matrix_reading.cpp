#include "engine/matrix_reading.h"

#include <cstring>

#include "engine/matrix_number.h"

namespace krv {

long countLines(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    long lines = 0;
    char last = '\n';
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        const char* end = chunk + n;
        for (const char* p = chunk; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
             ++p)
            ++lines;
        last = chunk[n - 1];
    }
    std::fclose(file);
    if (last != '\n') ++lines;
    return lines;
}

MatrixNumberStream::MatrixNumberStream(const std::string& path, std::size_t chunkSize)
    : file_(std::fopen(path.c_str(), "rb")), chunkSize_(chunkSize > 0 ? chunkSize : 1) {
    failed_ = file_ == nullptr;
}

MatrixNumberStream::~MatrixNumberStream() {
    if (file_) std::fclose(file_);
}

bool MatrixNumberStream::refill() {
    if (!file_) return false;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = 0;
    std::size_t old = buffer_.size();
    buffer_.resize(old + chunkSize_);
    std::size_t n = std::fread(buffer_.data() + old, 1, chunkSize_, file_);
    buffer_.resize(old + n);
    if (n == 0) {
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

void MatrixNumberStream::fillWord() {
    for (;;) {
        while (pos_ < buffer_.size() && isMatrixSpace(buffer_[pos_])) ++pos_;
        if (pos_ == buffer_.size()) {
            if (!refill()) return;
            continue;
        }
        std::size_t wordEnd = pos_;
        while (wordEnd < buffer_.size() && !isMatrixSpace(buffer_[wordEnd])) ++wordEnd;
        if (wordEnd < buffer_.size() || !refill()) return;
    }
}

double MatrixNumberStream::next() {
    if (failed_) return 0.0;
    // Most numbers lie well inside the buffer: a number read there is the one
    // a whole word gives, as reading looks at most two characters past it.
    if (buffer_.size() - pos_ >= 128) {
        const char* end = buffer_.data() + buffer_.size();
        MatrixNumber number = readMatrixNumber(buffer_.data() + pos_, end);
        if (number.ok && end - number.next >= 3) {
            pos_ = static_cast<std::size_t>(number.next - buffer_.data());
            return number.value;
        }
    }
    fillWord();
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + buffer_.size();
    MatrixNumber number = readMatrixNumber(begin, end);
    if (!number.ok) {
        failed_ = true;
        return 0.0;
    }
    pos_ = static_cast<std::size_t>(number.next - buffer_.data());
    return number.value;
}

void MatrixNumberStream::readRow(double* row, int n) {
    for (int y = 0; y < n; ++y) row[y] = next();
}

}  // namespace krv
