#include "engine/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace krv {

namespace {

int lastError() { return errno != 0 ? errno : EIO; }

}  // namespace

AppendFile::AppendFile(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ < 0) {
        error_ = lastError();
        return;
    }
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
}

AppendFile::~AppendFile() { close(); }

bool AppendFile::writeLine(const std::string& text) {
    if (failed()) return false;
    std::string line = text;
    line += '\n';
    // One write() per line is the flush: stdio would keep a rest that failed
    // in its buffer and try it again on closing.
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? lastError() : EIO;
            // Take back the part of the line that got in; if that fails too,
            // the failure is reported all the same.
            if (size_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) size_ = -1;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (size_ >= 0) size_ += static_cast<long long>(line.size());
    return true;
}

bool AppendFile::close() {
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && !failed()) error_ = lastError();
        fd_ = -1;
    }
    return !failed();
}

}  // namespace krv
