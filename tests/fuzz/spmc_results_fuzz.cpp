// The SPMC result window's reader on arbitrary bytes: it never reads past
// them and either reads a section or leaves every table empty. A section it
// reads must agree with the literal passes: the stream reading of the three
// passes, the size table by pairwise grouping and exchange sort, and at every
// temperature the evaluation by member rows and the label exchange sort.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "views/oracle/spmc_literal.h"
#include "spmc_evaluation.h"
#include "spmc_results.h"

namespace {

bool sameReals(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!fuzz::sameDouble(a[i], b[i])) return false;
    return true;
}

bool sameRows(const std::vector<spmc::SizeRow>& a, const std::vector<spmc::SizeRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!fuzz::sameDouble(a[i].temperature, b[i].temperature) ||
            !fuzz::sameDouble(a[i].size, b[i].size) || !fuzz::sameDouble(a[i].clusters, b[i].clusters))
            return false;
    return true;
}

// The literal grouping takes each temperature's count over all lines as the
// length of its run: it holds where every temperature's lines stand together,
// as runs write them.
bool temperaturesInRuns(const std::vector<double>& lineT) {
    std::vector<double> started;
    for (size_t i = 0; i < lineT.size(); ++i) {
        if (i > 0 && lineT[i] == lineT[i - 1]) continue;
        for (double t : started)
            if (t == lineT[i]) return false;
        started.push_back(lineT[i]);
    }
    return true;
}

// The literal evaluation holds for labels 1..M without gaps, as runs write them.
bool labelsWithoutGaps(const std::vector<int>& labels) {
    std::vector<bool> seen(labels.size() + 1, false);
    int largest = 0;
    for (int label : labels) {
        if (label < 1 || size_t(label) > labels.size()) return false;
        seen[size_t(label)] = true;
        largest = std::max(largest, label);
    }
    for (int l = 1; l <= largest; ++l)
        if (!seen[size_t(l)]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = fuzz::printable(bytes);
    const spmc::ReadResult read = spmc::parseSpmcResults(bytes);
    const spmc::ResultTables& t = read.tables;
    if (read.failure) {
        FUZZ_CHECK(t.plotT.empty() && t.temperatures.empty() && t.points == 0 && t.labels.empty() &&
                       t.sizeTable.empty() && t.tmax.empty(),
                   shown);
        return 0;
    }
    FUZZ_CHECK(t.plotT.size() == t.plotSize.size(), shown);
    FUZZ_CHECK(t.labels.size() == t.points * t.temperatures.size(), shown);
    for (const spmc::SizeRow& row : t.sizeTable)
        FUZZ_CHECK(row.column < t.temperatures.size() && fuzz::sameDouble(t.temperatures[row.column], row.temperature),
                   shown);
    FUZZ_CHECK(t.temperatureTexts.size() == t.temperatures.size(), shown);
    FUZZ_CHECK(t.tmax == (t.temperatureTexts.empty() ? "" : t.temperatureTexts.back()), shown);

    if (temperaturesInRuns(t.plotT))
        FUZZ_CHECK(sameRows(t.sizeTable, spmc_literal::sizeTable(t.plotT, t.plotSize)), shown);

    // A section of the engine's layout reads as the stream passes read it.
    // Beyond it (a last line without LF, numbers the stream skips), only the
    // product is defined.
    if (!bytes.empty() && bytes.back() == '\n') {
        const spmc_literal::Read literal = spmc_literal::read(bytes);
        if (size_t(literal.points) == t.points) {
            FUZZ_CHECK(sameReals(literal.lineT, t.plotT) && sameReals(literal.lineSize, t.plotSize),
                       shown);
            FUZZ_CHECK(sameReals(literal.temperatures, t.temperatures), shown);
            FUZZ_CHECK(literal.labels == t.labels, shown);
        }
    }

    for (size_t c = 0; c < t.temperatures.size() && c < 8; ++c) {
        const std::vector<int> column = t.column(c);
        const std::vector<spmc::Cluster> clusters = spmc::evaluateColumn(column);
        if (!labelsWithoutGaps(column)) continue;
        const auto rows = spmc_literal::clusterRows(spmc_literal::memberRows(column));
        FUZZ_CHECK(rows.size() == clusters.size(), shown);
        for (size_t k = 0; k < rows.size(); ++k) {
            FUZZ_CHECK(rows[k].number == std::to_string(clusters[k].label), shown);
            FUZZ_CHECK(rows[k].size == std::to_string(clusters[k].size), shown);
            FUZZ_CHECK(rows[k].members == clusters[k].members, shown);
        }
    }
    return 0;
}
