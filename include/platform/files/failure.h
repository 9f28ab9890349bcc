// The one shape in which the libraries report a failure: what went wrong,
// the system's errno where the system refused, and what a message needs
// beyond those. Libraries return it and tell nobody; the windows and the
// tools decide whether it becomes a message box, a log line or a line on
// standard error.
#pragma once

#include <string>

namespace krv {

enum class FailureKind {
    None,
    CannotOpen,         // missing, no rights
    NotRegularFile,     // a folder, a device, a FIFO: refused unread
    ReadFailed,
    WriteFailed,
    TooLarge,           // more bytes than the reader takes
    TooMany,            // more points or rows than there is room for
    Malformed,          // the content breaks its layout; detail says where
    InvalidParameters,  // values that allow no run
    OutOfMemory,
};

struct Failure {
    FailureKind kind = FailureKind::None;
    int error = 0;       // the errno; 0 where the system gave none
    std::string detail;  // words for a message where kind and errno do not say it all

    explicit operator bool() const { return kind != FailureKind::None; }
    // Why, in words: detail, else the errno's text; empty for no failure.
    std::string reason() const;
};

// What every file operation says of a path that names a folder (EISDIR),
// a device, a FIFO or a socket (EINVAL, "not a regular file").
Failure notRegularFile(bool folder);

bool operator==(const Failure& a, const Failure& b);
inline bool operator!=(const Failure& a, const Failure& b) { return !(a == b); }

}  // namespace krv
