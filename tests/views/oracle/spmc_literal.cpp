/*
 * Works out the SPMC result passes in their plain quadratic form. read parses a file's text into
 * pairs of temperature and size per line, the distinct temperatures, and a point-by-temperature
 * table of labels. sizeTable groups the pairs into rows of temperature, size and count, ordered by
 * size. memberRows turns a list of labels into member rows sorted by label, and clusterRows turns
 * those rows into one row per cluster.
 */
#include "views/oracle/spmc_literal.h"

#include <sstream>
#include <utility>

namespace spmc_literal {

// Temperatures are taken only where neighbouring lines differ, and each one's lines are then
// counted over all lines. The blocks are walked by those counts, so the lines of one temperature
// must be contiguous.
std::vector<spmc::SizeRow> sizeTable(const std::vector<double>& lineT, const std::vector<double>& lineSize) {
    const size_t n = lineT.size();
    std::vector<double> temps;
    if (n > 0) temps.push_back(lineT[0]);
    for (size_t i = 1; i < n; ++i)
        if (lineT[i] != lineT[i - 1]) temps.push_back(lineT[i]);

    std::vector<int> sameT(temps.size(), 0);
    for (size_t j = 0; j < temps.size(); ++j)
        for (size_t i = 0; i < n; ++i)
            if (lineT[i] == temps[j]) ++sameT[j];

    std::vector<spmc::SizeRow> table;
    // done marks lines already counted, so each size in a block makes one row, at its first line.
    // For example, sizes 3, 5, 3 at temperature T give (T, 3, 2) and (T, 5, 1); the third line
    // finds both 3s done and adds nothing.
    std::vector<bool> done(n, false);
    size_t start = 0;
    for (size_t j = 0; j < temps.size(); ++j) {
        const size_t end = start + static_cast<size_t>(sameT[j]);
        for (size_t a = start; a < end; ++a) {
            int count = 0;
            for (size_t b = start; b < end; ++b) {
                if (lineSize[b] == lineSize[a] && !done[b]) {
                    ++count;
                    done[b] = true;
                }
            }
            if (count != 0) table.push_back({temps[j], lineSize[a], static_cast<double>(count)});
        }
        start = end;
    }
    // Swapping whenever a later row is larger leaves the table in descending order of size.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (table[i].size > table[j].size) std::swap(table[i], table[j]);
    return table;
}

// Each point's size is the number of points sharing its label, counted against every point; point
// numbers start at 1. For example, labels {2, 1, 2} give (1,1,2), (2,2,1), (2,2,3) after the sort
// by ascending label.
std::vector<std::array<int, 3>> memberRows(const std::vector<int>& labels) {
    const size_t n = labels.size();
    std::vector<std::array<int, 3>> rows;
    for (size_t p = 0; p < n; ++p) {
        int size = 0;
        for (size_t q = 0; q < n; ++q)
            if (labels[q] == labels[p]) ++size;
        rows.push_back({labels[p], size, static_cast<int>(p + 1)});
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
            if (rows[i][0] < rows[j][0]) std::swap(rows[i], rows[j]);
    return rows;
}

// The cluster count is the last row's label, so labels must run 1..m without gaps. Each pass
// collects the rows of the current label, writing ", " after each point number, then moves on to
// the label after the last match. The rows above give "1","1","2, " and "2","2","1, 3, ".
std::vector<ClusterRow> clusterRows(const std::vector<std::array<int, 3>>& rows) {
    std::vector<ClusterRow> out;
    if (rows.empty()) return out;
    const int m = rows.back()[0];
    int current = rows.front()[0];
    size_t next = 0;
    for (int k = 0; k < m; ++k) {
        ClusterRow row;
        size_t last = next;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r][0] == current) {
                row.number = std::to_string(rows[r][0]);
                row.size = std::to_string(rows[r][1]);
                row.members += std::to_string(rows[r][2]) + ", ";
                last = r;
            }
        }
        out.push_back(row);
        next = last + 1;
        if (next >= rows.size()) break;  // the literal form reads on past the rows here
        current = rows[next][0];
    }
    return out;
}

// The first pass counts lines from the "[Results 1]" header, which is included, up to "[Results
// 2]". It then counts from "[Results 2]", also included, to the end. n leaves out the first
// header, and points is the second count less two.
Read read(const std::string& bytes) {
    Read out;
    std::istringstream in(bytes);
    std::string line;
    bool first = false, second = false;
    int count1 = 0, count2 = 0;
    while (!in.eof()) {
        std::getline(in, line);
        if (line == "[Results 1]") first = true;
        if (line == "[Results 2]") {
            first = false;
            second = true;
        }
        if (first) ++count1;
        if (second) ++count2;
    }
    const int n = count1 - 1;
    out.points = count2 - 2;

    // clear resets the end-of-file state, which would otherwise make seekg fail. Extraction then
    // reads numbers across line breaks.
    in.clear();
    in.seekg(0);
    while (std::getline(in, line) && line != "[Results 1]") {
    }
    for (int i = 0; i < n; ++i) {
        double t = 0, s = 0;
        in >> t >> s;
        out.lineT.push_back(t);
        out.lineSize.push_back(s);
    }
    for (int i = 0; i < n; ++i)
        if (i == 0 || out.lineT[i] != out.lineT[i - 1]) out.temperatures.push_back(out.lineT[i]);

    in.clear();
    in.seekg(0);
    while (std::getline(in, line) && line != "[Results 2]") {
    }
    const size_t temps = out.temperatures.size();
    // Labels are stored point by point, with one per temperature, so a point's label at a
    // temperature sits at point * T + temperature.
    for (int p = 0; p < out.points; ++p)
        for (size_t t = 0; t < temps; ++t) {
            int label = 0;
            in >> label;
            out.labels.push_back(label);
        }
    return out;
}

}  // namespace spmc_literal
