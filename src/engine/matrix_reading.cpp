/*
 * Reads the matrix file. openMatrixFile turns an opened InputFile descriptor into a stdio stream,
 * and countLines counts its lines. MatrixNumberStream hands out its numbers one by one from a
 * fixed buffer. It uses the quick in-buffer parse where the number ends well inside the buffer,
 * and the chunk-spanning scanner otherwise. After the first number that cannot be read, or the end
 * of the file, every later read returns 0.0.
 */
#include "matrix_reading.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "matrix_number.h"

namespace krv {

OpenedMatrix openMatrixFile(const std::string& path) {
    OpenedMatrix result;
    InputFile input(path);
    result.failure = input.failure();
    if (!input.isOpen()) return result;
    const int fd = input.release();
    result.file = ::fdopen(fd, "rb");
    // The descriptor was released by InputFile, so it is closed here when fdopen fails.
    if (!result.file) {
        result.failure = {FailureKind::CannotOpen, errno, std::string()};
        ::close(fd);
    }
    return result;
}

long countLines(const std::string& path, std::size_t chunkSize) {
    std::FILE* file = openMatrixFile(path).file;
    if (!file) return 0;
    long lines = 0;
    // Starting from '\n' makes an empty file count 0, and a last line without '\n' counts once: "1
    // 2\n3 4" gives 2.
    char last = '\n';
    std::vector<char> chunk(chunkSize > 0 ? chunkSize : 1);
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
        const char* end = chunk.data() + n;
        for (const char* p = chunk.data();
             (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
            ++lines;
        last = chunk[n - 1];
    }
    std::fclose(file);
    if (last != '\n') ++lines;
    return lines;
}

MatrixNumberStream::MatrixNumberStream(const std::string& path, std::size_t chunkSize)
    : file_(openMatrixFile(path).file),
      capacity_(chunkSize > 0 ? chunkSize : 1),
      buffer_(new char[capacity_]) {
    failed_ = file_ == nullptr;
}

MatrixNumberStream::~MatrixNumberStream() {
    if (file_) std::fclose(file_);
}

bool MatrixNumberStream::refill() {
    pos_ = 0;
    size_ = 0;
    if (!file_) return false;
    size_ = std::fread(buffer_.get(), 1, capacity_, file_);
    // At end of file or on a read error the stream is closed, so later refills return false at
    // once.
    if (size_ == 0) {
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

double MatrixNumberStream::readAcross() {
    MatrixNumberScanner scanner;
    for (;;) {
        const char* begin = buffer_.get() + pos_;
        const char* stop = scanner.feed(begin, buffer_.get() + size_);
        pos_ += static_cast<std::size_t>(stop - begin);
        if (scanner.done()) break;
        if (!refill()) {
            scanner.finish();
            break;
        }
    }
    const MatrixNumber number = scanner.result();
    // Reading would go on at that 'e', where no number starts.
    if (!number.ok || scanner.endsAtLetter()) failed_ = true;
    return number.value;
}

double MatrixNumberStream::next() {
    if (failed_) return 0.0;
    for (;;) {
        while (pos_ < size_ && isMatrixSpace(buffer_[pos_])) ++pos_;
        if (pos_ < size_) break;
        if (!refill()) {
            failed_ = true;
            return 0.0;
        }
    }
    // Most numbers lie well inside the buffer: a number read there is the one
    // the whole text gives, as reading looks at most two characters past it.
    const char* end = buffer_.get() + size_;
    const MatrixNumber number = readMatrixNumber(buffer_.get() + pos_, end);
    // Worked case: if the buffer ends in "12" and the next chunk starts with "34", the in-buffer
    // read stops at the end, so readAcross carries on and gets 1234.
    if (number.ok && end - number.next >= 3) {
        pos_ = static_cast<std::size_t>(number.next - buffer_.get());
        return number.value;
    }
    return readAcross();
}

void MatrixNumberStream::readRow(double* row, int n) {
    for (int y = 0; y < n; ++y) row[y] = next();
}

}  // namespace krv
