// Writing a file whole: a failed write never leaves a cut-off file or a cut
// block behind, nor harms what the path held before.
#pragma once

#include <string>

#include "failure.h"

namespace krv {

// Writes bytes to a new temporary file in the target's folder and renames it
// over the target only once all of it is written, synced and closed; a new
// file gets the usual mode, a replaced one keeps its mode. A symbolic link is
// written through. A path naming anything but a regular file (a folder, a
// device, a FIFO) is refused untouched: NotRegularFile, with EISDIR or
// EINVAL. Any other failure is WriteFailed with its errno; only the
// temporary file is removed. Where the folder's rights refuse the new file
// or the rename (EACCES, EPERM), the detail says so and names the folder.
Failure replaceFile(const std::string& path, const std::string& bytes);

// Appends bytes to a file open for appending, whole or not at all: when a
// write fails part-way (a full disk, a file-size limit), the file is cut back
// to `length`, its length before (none when it is negative). A failure is
// WriteFailed with its errno; `restored` tells whether the file holds what it
// held before.
Failure appendWhole(int fd, const std::string& bytes, long long length, bool& restored);

}  // namespace krv
