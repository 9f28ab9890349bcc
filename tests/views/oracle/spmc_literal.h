// The SPMC result passes in their literal, quadratic form: the oracle that
// the product's faster forms must agree with, row for row and in order.
#pragma once

#include "spmc_results.h"

#include <array>
#include <string>
#include <vector>

namespace spmc_literal {

// Temperatures, counts per temperature, grouping by pairwise comparison with
// done flags, and the exchange sort by size.
std::vector<spmc::SizeRow> sizeTable(const std::vector<double>& lineT, const std::vector<double>& lineSize);

// Member rows (label, size by pairwise count, point number) after the label
// exchange sort.
std::vector<std::array<int, 3>> memberRows(const std::vector<int>& labels);

// The cluster rows taken from sorted member rows, for labels 1..M without gaps.
struct ClusterRow {
    std::string number, size, members;
};
std::vector<ClusterRow> clusterRows(const std::vector<std::array<int, 3>>& rows);

// The three reading passes over the file's text by stream extraction:
// counting lines, 2n reals after "[Results 1]", N x T integers after
// "[Results 2]". Valid only for files of the engine's layout.
struct Read {
    std::vector<double> lineT, lineSize;
    std::vector<double> temperatures;
    int points = 0;
    std::vector<int> labels;  // N x T
};
Read read(const std::string& bytes);

}  // namespace spmc_literal
