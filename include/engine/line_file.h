// Appending result lines to an experiment file: each line reaches the file
// whole and is flushed right after its LF, so an interrupted run leaves only
// complete lines behind. The first failure (the file is missing, cannot be
// opened or is no regular file, the disk is full, a file-size limit) is
// kept: a line cut short by it is taken back, nothing is written after it,
// and the run asks failed() to stop.
#pragma once

#include <string>

#include "failure.h"
#include "output_file.h"

namespace krv {

class AppendFile {
public:
    // Opens for appending a file that is there already: the lines belong
    // after the header Save wrote, so a missing file is refused (CannotOpen,
    // ENOENT), never created. Never blocks, and refuses what is not a
    // regular file (output_file.h).
    explicit AppendFile(const std::string& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Writes text followed by LF; false once anything has failed.
    bool writeLine(const std::string& text);
    // Closes the file; false when it or anything before failed.
    bool close();

    bool failed() const { return bool(failure_); }
    // The first failure: the open's (CannotOpen, NotRegularFile), else
    // WriteFailed with its errno.
    const Failure& failure() const { return failure_; }

private:
    OutputFile file_;
    Failure failure_;
    long long size_ = -1;  // the file's length after the last whole line, -1 if unknown
};

// What a run asks before it reads its matrix: None when path can be
// appended to, else the failure an AppendFile on it would start with. Opens
// and closes the file; writes nothing.
Failure appendRefusal(const std::string& path);

}  // namespace krv
