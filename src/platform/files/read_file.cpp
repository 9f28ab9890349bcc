/*
 * InputFile opens a path for reading only when it names a regular file, checked both before and
 * after the open, and records why not in failure_. LineReader holds a reference to an InputFile
 * and pulls fixed-size chunks through its read(). It splits them into lines at LF, CR or CRLF,
 * keeping at most `keep` bytes of each line. LineReader::rewind resets the reader and rewinds the
 * file together.
 */
#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace krv {

namespace {

Failure notRegular(const struct stat& st) { return notRegularFile(S_ISDIR(st.st_mode)); }

Failure cannotOpen() { return {FailureKind::CannotOpen, errno, std::string()}; }

// Marks a cached CR or LF position as not yet searched in the current chunk.
constexpr std::size_t UNKNOWN = std::numeric_limits<std::size_t>::max();

}  // namespace

InputFile::InputFile(const std::string& path) {
    // Looked at before it is opened: opening a device may already act on it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        failure_ = cannotOpen();
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        failure_ = notRegular(st);
        return;
    }
    // Non-blocking all the same: the path may name a FIFO by now.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        failure_ = cannotOpen();
        return;
    }
    // The descriptor's own type decides, since the path may have been replaced between stat and
    // open.
    if (::fstat(fd, &st) != 0) {
        failure_ = cannotOpen();
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        failure_ = notRegular(st);
        ::close(fd);
        return;
    }
    // Later reads block again; if F_GETFL fails, the descriptor stays non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    // The size when opened; LineReader uses it to bound how much a line reserves.
    size_ = static_cast<long long>(st.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Gives the count of bytes read, 0 at end of file, or -1 on failure; an interrupted read is
// retried.
long InputFile::read(char* buffer, std::size_t n) {
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) {
            failure_ = {FailureKind::ReadFailed, errno, std::string()};
            return -1;
        }
    }
}

bool InputFile::rewind() {
    if (fd_ < 0) return false;
    if (::lseek(fd_, 0, SEEK_SET) == 0) return true;
    failure_ = {FailureKind::ReadFailed, errno, std::string()};
    return false;
}

// The caller owns the descriptor afterwards; the destructor no longer closes it.
int InputFile::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

LineReader::LineReader(InputFile& file, std::size_t chunkBytes)
    : file_(file), chunk_(chunkBytes > 0 ? chunkBytes : 1) {}

bool LineReader::refill() {
    pos_ = 0;
    size_ = 0;
    nextLf_ = nextCr_ = UNKNOWN;
    const long got = file_.read(chunk_.data(), chunk_.size());
    if (got < 0) {
        failed_ = true;
        return false;
    }
    size_ = static_cast<std::size_t>(got);
    // consumed_ counts the file bytes read so far, against the file's size in keepBytes.
    consumed_ += got;
    return got > 0;
}

// Once a line reaches `keep` bytes, whole_ turns false and the rest of that line is dropped; line_
// never exceeds keep.
void LineReader::keepBytes(const char* p, std::size_t n, std::size_t keep) {
    if (!whole_ || n == 0) return;
    const std::size_t room = keep - line_.size();
    if (n > room) {
        n = room;
        whole_ = false;
    }
    const std::size_t needed = line_.size() + n;
    if (needed > line_.capacity()) {
        // Doubling, but never beyond what the rest of the file can add to the
        // line (unless the file has grown since it was opened): one long line
        // then costs its length, not up to twice it.
        const std::size_t unread = size_ - pos_;
        const long long left = file_.size() - consumed_;
        std::size_t capacity = std::max(needed, 2 * line_.capacity());
        // For example, needed 10 with capacity 8 doubles to 16, but with 2 unread bytes and none
        // left in the file, 12 is reserved.
        if (left >= 0) capacity = std::min(capacity, needed + unread + static_cast<std::size_t>(left));
        line_.reserve(std::min(capacity, std::max(needed, keep)));
    }
    line_.insert(line_.end(), p, p + n);
}

bool LineReader::next(std::size_t keep) {
    line_.clear();
    whole_ = true;
    if (failed_) return false;
    bool begun = false;  // a byte of this line has been seen
    for (;;) {
        if (pos_ == size_ && !refill()) {
            end_ = LineEnd::None;
            // For "a\n", the second call reaches end of file with begun false and returns false,
            // so no empty last line appears.
            return begun && !failed_;
        }
        const char* base = chunk_.data();
        const auto find = [&](char c) {
            const void* at = std::memchr(base + pos_, c, size_ - pos_);
            return at ? static_cast<std::size_t>(static_cast<const char*>(at) - base) : size_;
        };
        // A cached position still at or past pos_ is reused; size_ means none in the rest of the
        // chunk.
        if (nextLf_ == UNKNOWN || nextLf_ < pos_) nextLf_ = find('\n');
        if (nextCr_ == UNKNOWN || nextCr_ < pos_) nextCr_ = find('\r');
        const std::size_t stop = std::min(nextLf_, nextCr_);
        if (stop > pos_) begun = true;
        const std::size_t start = pos_;
        pos_ = stop;
        keepBytes(base + start, stop - start, keep);
        if (stop == size_) continue;
        ++pos_;
        if (base[stop] == '\n') {
            end_ = LineEnd::Lf;
            return true;
        }
        end_ = LineEnd::Cr;
        // An LF in the next chunk still belongs to this CR.
        if (pos_ == size_) refill();
        if (pos_ < size_ && chunk_[pos_] == '\n') {
            end_ = LineEnd::CrLf;
            ++pos_;
        }
        return true;
    }
}

bool LineReader::rewind() {
    line_.clear();
    whole_ = true;
    end_ = LineEnd::None;
    pos_ = size_ = 0;
    nextLf_ = nextCr_ = UNKNOWN;
    consumed_ = 0;
    failed_ = false;
    return file_.rewind();
}

}  // namespace krv
