// The SPMC section of an experiment file read into tables, without any GUI
// toolkit: the plot points, the temperatures with their texts, every point's
// label at every temperature and the size table. One set per result window.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"

namespace spmc {

// One row of the size table: at this temperature, `clusters` clusters have `size` points.
struct SizeRow {
    double temperature = 0;
    double size = 0;
    double clusters = 0;
    size_t column = 0;  // the temperature's index in run order
};

struct ResultTables {
    // One plot point per size line, in file order.
    std::vector<double> plotT;
    std::vector<double> plotSize;
    // Bounding box from the origin: the largest temperature and size, at least 0.
    double maxT = 0;
    double maxSize = 0;

    // The temperatures in run order and their texts ("%f").
    std::vector<double> temperatures;
    std::vector<std::string> temperatureTexts;
    std::string tmax;  // text of the last temperature, empty when there is none

    // Labels of every point (label line) at every temperature, row-major.
    size_t points = 0;
    std::vector<int> labels;

    // Rows sorted by size (descending, in the exchange pass's order).
    std::vector<SizeRow> sizeTable;

    size_t temperatureCount() const { return temperatures.size(); }
    int label(size_t point, size_t column) const { return labels[point * temperatures.size() + column]; }
    // Row i of the size table as texts: temperature "%f", size "%.0f",
    // number of clusters "%.0f". Made when asked: a run of many
    // temperatures has millions of rows.
    std::array<std::string, 3> sizeTexts(size_t i) const;
    // The labels of every point at one temperature, point 1 first.
    std::vector<int> column(size_t column) const;
};

// Reading never fails loudly: a file that cannot be read or breaks the
// section's layout gives empty tables, and the failure says why (its detail
// in words, for a trace line).
struct ReadResult {
    ResultTables tables;
    krv::Failure failure;  // None when the section was read
};

// The whole file's bytes. Markers are whole LF-ended lines; each size line
// holds a temperature and a size; each label line after "[Results 2]" holds
// the labels of one point, one per temperature. A label line whose count of
// labels differs from the number of temperatures makes the section malformed.
ReadResult parseSpmcResults(std::string_view bytes);
// Reads only regular files (a pipe or a device would block or never end).
ReadResult readSpmcResults(const std::string& path);

// Size lines (temperature, size) in file order into the sorted size table: a
// temperature starts where the value changes; at each temperature every size
// gives one row, in the order of its first line, with its number of lines.
std::vector<SizeRow> buildSizeTable(const std::vector<double>& lineT, const std::vector<double>& lineSize);

std::string temperatureText(double t);  // "%f", point as decimal separator

// A temperature text as the temperature box shows it: whole up to
// kShownTemperatureChars characters, longer ones cut there with "…". A run
// simulates up to the temperature 5.0, so its texts show whole; only a
// hand-made or extreme file has texts of hundreds of digits. The whole text
// stays the key of the summary, the evaluation and the report's name.
constexpr size_t kShownTemperatureChars = 12;
std::string shownTemperatureText(const std::string& text);
std::string wholeText(double v);        // "%.0f"

// The summary list at one temperature text: "At temperature = T there are",
// then "N cluster(s) with size S" for each size-table row of that text.
std::vector<std::string> summaryLines(const ResultTables& tables, const std::string& tText);

}  // namespace spmc
