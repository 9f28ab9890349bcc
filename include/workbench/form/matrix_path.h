// The one rule for a matrix path, which Load matrix, Save and the headless
// driver apply alike: the path becomes one line of the experiment header,
// and Open must take that line back whole.
#pragma once

#include <string>
#include <string_view>

namespace krv {

// Why the path (its bytes as the header holds them) cannot stand in a
// header, as one sentence for the user; empty when it can. An empty path is
// no fault of its own: the form's checks ask for a matrix.
std::string matrixPathProblem(std::string_view path);

}  // namespace krv
