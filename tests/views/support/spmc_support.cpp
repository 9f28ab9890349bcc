/*
 * Builds SPMC experiment texts for the view tests, reports where the fast cluster evaluation and
 * the literal oracle part ways on one label column, and produces a real experiment file by running
 * the engine on a generated distance matrix. header() is shared by experiment(); engineRun()
 * writes its own header carrying the run's parameters.
 */
#include "views/support/spmc_support.h"

#include "engine.h"
#include "views/oracle/spmc_literal.h"
#include "spmc_evaluation.h"
#include "experiment_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace spmc_test {

std::string header() {
    return krv::formatExperimentHeader({"5", "15", "4", "10", "200", "0.7", "0", "1", "110", "0.001", "5"},
                                       "/data/matrix.txt", krv::Method::Spmc);
}

// The size lines and label lines are taken verbatim, each ended by LF, on either side of the
// "[Results 2]" marker.
std::string experiment(const std::vector<std::string>& sizeLines, const std::vector<std::string>& labelLines) {
    std::string text = header();
    for (const std::string& line : sizeLines) text += line + "\n";
    text += "[Results 2]\n";
    for (const std::string& line : labelLines) text += line + "\n";
    return text;
}

// Reports only the first difference: a differing cluster count, else the first cluster whose
// label, size or member string differs, with both sides shown.
std::string clusterDifference(const std::vector<int>& labels) {
    const std::vector<spmc::Cluster> fast = spmc::evaluateColumn(labels);
    const auto literal = spmc_literal::clusterRows(spmc_literal::memberRows(labels));
    if (fast.size() != literal.size())
        return std::to_string(fast.size()) + " clusters, literally " + std::to_string(literal.size());
    for (size_t k = 0; k < fast.size(); ++k) {
        const std::string number = std::to_string(fast[k].label), size = std::to_string(fast[k].size);
        if (number != literal[k].number || size != literal[k].size || fast[k].members != literal[k].members)
            return "cluster " + std::to_string(k) + ": " + number + " / " + size + " / " + fast[k].members +
                   ", literally " + literal[k].number + " / " + literal[k].size + " / " + literal[k].members;
    }
    return {};
}

// Draws each point into one of four groups centred on the corners of a 5 by 5 square; g % 2 picks
// x and g / 2 picks y, so g = 3 centres at (5, 5).
std::string engineRun(const ScratchDir& dir, int points, unsigned seed, int mcSteps, int ntSteps) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> groupOf(0, 3);
    std::normal_distribution<double> spread(0.0, 0.6);
    std::vector<double> x(points), y(points);
    for (int i = 0; i < points; ++i) {
        const int g = groupOf(random);
        x[i] = 5.0 * (g % 2) + spread(random);
        y[i] = 5.0 * (g / 2) + spread(random);
    }
    // The seed and point count name the files, so runs with different seeds or sizes share a
    // folder.
    const std::string tag = std::to_string(seed) + "_" + std::to_string(points);
    std::vector<std::vector<double>> rows(points, std::vector<double>(points));
    for (int i = 0; i < points; ++i)
        for (int j = 0; j < points; ++j) rows[i][j] = std::round(1e4 * std::hypot(x[i] - x[j], y[i] - y[j])) / 1e4;
    const std::string matrix = dir.path("matrix_" + tag + ".txt");
    writeFile(matrix, krvtest::matrixText(rows));

    krv::RunParameters params;
    params.mcs = mcSteps;
    params.ntsteps = ntSteps;
    params.tmax = 0.3;
    params.mins = 2;
    const std::string path = dir.path("experiment_" + tag + ".txt");
    // The header's step counts and maximum temperature match params; it is written to the
    // experiment path before the engine runs on that same path.
    writeFile(path, krv::formatExperimentHeader({"5", "2", "4", "10", std::to_string(mcSteps), "0.7", "0", "0.3",
                                                  std::to_string(ntSteps), "0.001", "5"},
                                                 matrix, krv::Method::Spmc));
    krv::RunObserver quiet;
    krv::runSpmc(params, matrix, path, quiet);
    return path;
}

}  // namespace spmc_test
