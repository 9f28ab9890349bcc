// Texts that must stay one line: every text of the experiment header (the
// parameter fields, the matrix path), and the experiment's path, which the
// path label shows and the reports print as one line. An LF or a CR anywhere
// in such a text would shift or tear apart what follows it.
#pragma once

#include <string_view>

namespace krv {

inline bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace krv
