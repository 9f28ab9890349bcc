// Reading files: the one way every reader of the program opens a file, and a
// line reader that streams. Plain C++, no GUI toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"

namespace krv {

// A file opened for reading. The open never blocks: a FIFO without a writer
// would wait for one, so the file is opened non-blocking and made blocking
// again only once it is known to be a regular file. Anything else (a folder,
// a device such as /dev/zero, which never ends, a FIFO, a socket) is refused
// unread.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // None while the file is open and every read succeeded. Else CannotOpen
    // or NotRegularFile from the open (errno EISDIR for a folder, EINVAL with
    // the detail "not a regular file" for anything else), or ReadFailed from
    // the last failed read.
    const Failure& failure() const { return failure_; }
    // The file's length when it was opened.
    long long size() const { return size_; }

    // Up to n bytes: how many, 0 at the end, -1 on a read error.
    long read(char* buffer, std::size_t n);
    // Back to the first byte; false on an error.
    bool rewind();
    // Hands the descriptor over (for fdopen); the object is then closed.
    int release();

private:
    int fd_ = -1;
    Failure failure_;
    long long size_ = 0;
};

// How a line ended. None: the file's last line, which has no line end.
enum class LineEnd { Lf, CrLf, Cr, None };

// The lines of a file, read in chunks. LF, CR LF and a lone CR all end a
// line; text after the final line end still counts as one; an empty file
// gives no line. Memory: one chunk and a buffer for the kept bytes of a line, never
// more than twice the longest line kept.
class LineReader {
public:
    explicit LineReader(InputFile& file, std::size_t chunkBytes = std::size_t(1) << 16);

    // The next line, of which at most `keep` bytes are kept; false at the end
    // of the file and on a read error.
    bool next(std::size_t keep = std::string::npos);
    // The kept bytes of the current line, without its line end.
    std::string_view line() const { return std::string_view(line_.data(), line_.size()); }
    // Whether the kept bytes are the whole line.
    bool whole() const { return whole_; }
    LineEnd end() const { return end_; }
    // A read error ended the lines; the file's failure() says which.
    bool failed() const { return failed_; }
    // Back to the first line; false on an error.
    bool rewind();

private:
    bool refill();
    void keepBytes(const char* p, std::size_t n, std::size_t keep);

    InputFile& file_;
    std::vector<char> chunk_;
    std::size_t size_ = 0;   // bytes of chunk_ in use
    std::size_t pos_ = 0;
    // The next LF and CR at or after pos_ in the chunk, or its end; they are
    // looked for again only once passed, so a chunk is scanned once.
    std::size_t nextLf_ = 0;
    std::size_t nextCr_ = 0;
    long long consumed_ = 0;  // bytes of the file read into chunks
    std::vector<char> line_;
    bool whole_ = true;
    LineEnd end_ = LineEnd::None;
    bool failed_ = false;
};

}  // namespace krv
