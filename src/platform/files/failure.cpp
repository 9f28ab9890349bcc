/*
 * Gives a Failure its text reason, builds the not-a-regular-file failure, and compares failures
 * field by field.
 */
#include "failure.h"

#include <cerrno>
#include <cstring>

namespace krv {

std::string Failure::reason() const {
    if (kind == FailureKind::None) return std::string();
    if (!detail.empty()) return detail;
    // With no error number recorded, EIO's message is given, so a failure always has a reason.
    return std::strerror(error != 0 ? error : EIO);
}

Failure notRegularFile(bool folder) {
    if (folder) return {FailureKind::NotRegularFile, EISDIR, std::string()};
    return {FailureKind::NotRegularFile, EINVAL, "not a regular file"};
}

bool operator==(const Failure& a, const Failure& b) {
    return a.kind == b.kind && a.error == b.error && a.detail == b.detail;
}

}  // namespace krv
