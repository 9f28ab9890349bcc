// What a simulation keeps of its clusters: for each point, the label it got
// at each temperature, the first temperature first.
#pragma once

#include <vector>

namespace krv {

using LabelHistory = std::vector<std::vector<int>>;

}  // namespace krv
