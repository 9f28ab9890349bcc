// Replacing a file as a whole: a failed write never leaves a cut-off file
// behind, nor harms what the path named before.
#pragma once

#include <string>

namespace krv {

// Writes bytes to a new temporary file in the target's folder and renames it
// over the target only once all of it is written, synced and closed; a new
// file gets the usual mode, a replaced one keeps its mode. A symbolic link is
// written through. A path naming anything but a regular file (a folder, a
// device, a FIFO) is refused untouched. On failure only the temporary file is
// removed, and errno tells why.
bool replaceFile(const std::string& path, const std::string& bytes);

}  // namespace krv
