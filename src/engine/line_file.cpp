#include "line_file.h"

#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace krv {

namespace {

Failure lastWriteFailure() { return {FailureKind::WriteFailed, errno != 0 ? errno : EIO, std::string()}; }

}  // namespace

AppendFile::AppendFile(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ < 0) {
        failure_ = lastWriteFailure();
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
    // in its buffer and try it again on closing. A line cut short is taken
    // back; if that fails too, the failure is reported all the same.
    bool restored = false;
    failure_ = appendWhole(fd_, line, size_, restored);
    if (failed()) {
        if (!restored) size_ = -1;
        return false;
    }
    if (size_ >= 0) size_ += static_cast<long long>(line.size());
    return true;
}

bool AppendFile::close() {
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && !failed()) failure_ = lastWriteFailure();
        fd_ = -1;
    }
    return !failed();
}

}  // namespace krv
