// Test support for the SPMC result views: experiment texts and real engine
// runs (scratch folders and files: tests/support/files.h).
#pragma once

#include "support/files.h"

#include <string>
#include <vector>

namespace spmc_test {

using krvtest::ScratchDir;
using krvtest::readFile;
using krvtest::writeFile;

// The sixteen header lines of an SPMC experiment, ending with "[Results 1]".
std::string header();
// A whole experiment: header, size lines ("T size"), "[Results 2]", label lines.
std::string experiment(const std::vector<std::string>& sizeLines, const std::vector<std::string>& labelLines);

// Where the evaluation's clusters of these labels (labels 1..M, as the engine
// numbers them) differ from the literal member rows, label sort and cluster
// rows; empty when they agree.
std::string clusterDifference(const std::vector<int>& labels);

// Runs the SPMC engine on `points` random points in a few groups (drawn from
// `seed`) and returns the experiment file it wrote in `dir`.
std::string engineRun(const ScratchDir& dir, int points, unsigned seed, int mcSteps = 30, int ntSteps = 20);

}  // namespace spmc_test
