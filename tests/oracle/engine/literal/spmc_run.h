// The SPMC run, literal form: reading rule, graph, simulation.
#pragma once

#include <string>

#include "engine.h"

namespace krv::literal {

// Reads the matrix (counting its lines first), builds the graph on the SPMC
// matrix set and runs Simulation with minsize = mins - 1 and
// deltaT = (T_max - T_min) / NT_Steps. More than maxindex lines: nothing is
// read or appended (TooManyPoints). A step that cannot advance the
// temperature: nothing is appended either (Completed).
RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer);

}  // namespace krv::literal
