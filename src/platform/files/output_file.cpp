#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace krv {

namespace {

// What stands at the path, when it is there and no regular file.
bool notRegularAt(const std::string& path, Failure& refused) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
    refused = notRegularFile(S_ISDIR(st.st_mode));
    return true;
}

// What each mode adds to the open, and whether a regular file is emptied.
struct ModeRule {
    int flags;
    bool empties;
};

ModeRule ruleOf(OutputMode mode) {
    switch (mode) {
    case OutputMode::Append: return {O_APPEND | O_CREAT, false};
    case OutputMode::AppendExisting: return {O_APPEND, false};
    case OutputMode::Truncate: return {O_CREAT, true};
    }
    return {O_APPEND, false};  // no other mode: creates nothing, empties nothing
}

}  // namespace

OutputFile::OutputFile(const std::string& path, OutputMode mode) {
    // Looked at before it is opened: opening a device may already act on it.
    if (notRegularAt(path, failure_)) return;
    const ModeRule rule = ruleOf(mode);
    const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | rule.flags;
    // Non-blocking all the same: the path may name a FIFO by now.
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        // Such as a FIFO put there since, which refuses with ENXIO.
        if (!notRegularAt(path, failure_)) failure_ = {FailureKind::CannotOpen, error, std::string()};
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        failure_ = {FailureKind::CannotOpen, errno, std::string()};
    } else if (!S_ISREG(st.st_mode)) {
        failure_ = notRegularFile(S_ISDIR(st.st_mode));
    } else if (rule.empties && st.st_size > 0 && ::ftruncate(fd, 0) != 0) {
        failure_ = {FailureKind::WriteFailed, errno, std::string()};
    }
    if (failure_) {
        ::close(fd);
        return;
    }
    const int now = ::fcntl(fd, F_GETFL);
    if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    fd_ = fd;
    size_ = rule.empties ? 0 : static_cast<long long>(st.st_size);
}

OutputFile::~OutputFile() { close(); }

Failure OutputFile::close() {
    if (fd_ < 0) return Failure();
    // Closed exactly once, whatever close reports: the descriptor is gone.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed == 0) return Failure();
    return {FailureKind::WriteFailed, errno != 0 ? errno : EIO, std::string()};
}

}  // namespace krv
