// The clusters a simulation found: per point, its cluster label at every
// simulated temperature in run order.
#pragma once

#include <vector>

namespace krv {

using LabelHistory = std::vector<std::vector<int>>;

}  // namespace krv
