// Opening a file for writing: the one way every writer of the program that
// writes into the file itself (appends, the test matrix) opens it. Plain C++,
// no GUI toolkit. Whole-file replacement has its own way (replace_file.h).
#pragma once

#include <string>

#include "failure.h"

namespace krv {

enum class OutputMode {
    Append,          // written after what the file holds; created when missing
    AppendExisting,  // the same, but a missing file is refused, never created
    Truncate,        // emptied first; created when missing
};

// A file opened for writing, created when it does not exist (except in
// AppendExisting, where that is CannotOpen with ENOENT). The open never
// blocks: a FIFO without a reader would wait for one, so the file is opened
// non-blocking and made blocking again only once it is known to be a regular
// file. Anything else (a folder, a device such as /dev/null or /dev/full, a
// FIFO, a socket) is refused untouched; a regular file is emptied (Truncate)
// only once it is known to be one.
class OutputFile {
public:
    OutputFile(const std::string& path, OutputMode mode);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // None while the file is open. Else CannotOpen with its errno (missing
    // folder or file, no rights), NotRegularFile (errno EISDIR for a folder,
    // EINVAL with the detail "not a regular file" for anything else), or
    // WriteFailed when a regular file could not be emptied.
    const Failure& failure() const { return failure_; }
    int fd() const { return fd_; }
    // The file's length once opened (0 after emptying).
    long long size() const { return size_; }

    // Closes the file: None, or WriteFailed with the errno close reported
    // (what was written may then not all be kept). Closed once: later calls
    // report nothing.
    Failure close();

private:
    int fd_ = -1;
    Failure failure_;
    long long size_ = 0;
};

}  // namespace krv
