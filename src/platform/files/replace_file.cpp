#include "replace_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krv {

namespace {

// 0, or the errno of the write that failed.
int writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 && errno != 0 ? errno : EIO;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

Failure writeFailed(int error) { return {FailureKind::WriteFailed, error, std::string()}; }

// The file is written as a new one beside the target, then renamed: where
// the rights to that fail, they are the folder's, even for a file that
// itself may be written, so the reason names the folder.
Failure folderRefused(int error, const std::string& target, std::string::size_type slash) {
    if (error != EACCES && error != EPERM) return writeFailed(error);
    std::string folder;
    if (slash == 0) {
        folder = "/";
    } else if (slash != std::string::npos) {
        folder = target.substr(0, slash);
    } else if (char* cwd = ::getcwd(nullptr, 0)) {
        folder = cwd;
        std::free(cwd);
    } else {
        folder = ".";
    }
    return {FailureKind::WriteFailed, error,
            std::string(std::strerror(error)) + " to make a new file in its folder '" + folder + "'"};
}

// The file to replace, and the mode the new one gets.
Failure resolveTarget(const std::string& path, std::string& target, mode_t& mode) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return writeFailed(errno);
        target = path;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
        return Failure();
    }
    if (!S_ISREG(st.st_mode))
        return notRegularFile(S_ISDIR(st.st_mode));
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return writeFailed(errno);
    target = real;
    std::free(real);
    mode = st.st_mode & 07777;
    return Failure();
}

}  // namespace

Failure replaceFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return writeFailed(ENOENT);
    std::string target;
    mode_t mode = 0;
    if (Failure refused = resolveTarget(path, target, mode)) return refused;

    // A short name of its own, so that a long target name still fits.
    const std::string::size_type slash = target.rfind('/');
    std::string temp =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".krv-XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return folderRefused(errno, target, slash);

    int error = ::fchmod(fd, mode) == 0 ? writeAll(fd, bytes) : errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // Closed exactly once, whatever close reports: the descriptor is gone.
    if (::close(fd) != 0 && error == 0) error = errno;
    bool renameFailed = false;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        renameFailed = true;
    }
    if (error == 0) return Failure();
    ::unlink(temp.c_str());
    return renameFailed ? folderRefused(error, target, slash) : writeFailed(error);
}

Failure appendWhole(int fd, const std::string& bytes, long long length, bool& restored) {
    const int error = writeAll(fd, bytes);
    restored = error == 0;
    if (error == 0) return Failure();
    if (length >= 0) restored = ::ftruncate(fd, static_cast<off_t>(length)) == 0;
    return writeFailed(error);
}

}  // namespace krv
