// The SPMC result window's reader on arbitrary bytes: it never reads past
// them and either reads a section or leaves every table empty, alike
// whether the bytes come whole or in small pieces. A section it reads must
// agree with the literal passes: the stream reading of the three passes, the
// size table by pairwise grouping and exchange sort (the summary of a
// temperature its rows of that text), and at every temperature the
// evaluation by member rows and the label exchange sort. Labels and sizes
// are held in the narrowest type that holds them.
#include <cmath>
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

bool sameTables(const spmc::ReadResult& a, const spmc::ReadResult& b) {
    const spmc::ResultTables &s = a.tables, &t = b.tables;
    return a.failure == b.failure && a.fault == b.fault && sameReals(s.plotTemperatures(), t.plotTemperatures()) &&
           sameReals(s.plotSizes(), t.plotSizes()) && sameReals(s.temperatures(), t.temperatures()) &&
           s.points() == t.points() && s.labels() == t.labels() && s.labelBytes() == t.labelBytes() &&
           s.sizeBytes() == t.sizeBytes();
}

// Whether the first line "[Results 1]" is the last line of the bytes, ended
// by LF or by their end: an experiment saved and never run.
bool endsAtTheResultsHeader(std::string_view bytes) {
    const std::string_view mark = "[Results 1]";
    for (size_t start = 0; start < bytes.size();) {
        const size_t lf = bytes.find('\n', start);
        const size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        if (bytes.substr(start, end - start) == mark) return end + (lf == std::string_view::npos ? 0 : 1) == bytes.size();
        start = end + 1;
    }
    return false;
}

// The bytes of the narrowest of 1, 2 and 4 (and 8 for reals) that holds every value.
size_t narrowest(const std::vector<double>& values, bool real) {
    bool whole = true;
    double low = 0, high = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        if (std::trunc(v) != v || (v == 0 && std::signbit(v))) whole = false;
        if (i == 0 || v < low) low = v;
        if (i == 0 || v > high) high = v;
    }
    if (whole && low >= 0 && high <= 255) return 1;
    if (whole && low >= 0 && high <= 65535) return 2;
    if (real) return whole && low >= 0 && high <= 4294967295.0 ? 4 : 8;
    return 4;
}

std::vector<std::string> literalSummary(const std::vector<spmc::SizeRow>& table, const std::string& text) {
    std::vector<std::string> lines{"At temperature = " + text + " there are"};
    for (const spmc::SizeRow& row : table)
        if (spmc::temperatureText(row.temperature) == text)
            lines.push_back(spmc::wholeText(row.clusters) + " cluster(s) with size " + spmc::wholeText(row.size));
    return lines;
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
    // Pieces of one byte, and of a size the bytes choose, read alike.
    FUZZ_CHECK(sameTables(read, spmc::parseSpmcResults(bytes, 1)), shown);
    if (size > 0) FUZZ_CHECK(sameTables(read, spmc::parseSpmcResults(bytes, 2 + data[0] % 61)), shown);
    const std::vector<double> plotT = t.plotTemperatures(), plotSize = t.plotSizes();
    const std::vector<int> labels = t.labels();
    FUZZ_CHECK(bool(read.failure) == (read.fault != spmc::ReadFault::None), shown);
    FUZZ_CHECK((read.fault == spmc::ReadFault::NotRun) == endsAtTheResultsHeader(bytes), shown);
    if (read.failure) {
        FUZZ_CHECK(t.sizeLineCount() == 0 && t.temperatureCount() == 0 && t.points() == 0 && labels.empty() &&
                       spmc::sizeTable(t).empty() && t.tmax().empty(),
                   shown);
        return 0;
    }
    FUZZ_CHECK(plotT.size() == plotSize.size(), shown);
    FUZZ_CHECK(labels.size() == t.points() * t.temperatureCount(), shown);
    FUZZ_CHECK(t.sizeBytes() == narrowest(plotSize, true), shown);
    FUZZ_CHECK(t.labelBytes() == narrowest(std::vector<double>(labels.begin(), labels.end()), false), shown);
    const std::vector<spmc::SizeRow> table = spmc::sizeTable(t);
    for (const spmc::SizeRow& row : table)
        FUZZ_CHECK(row.column < t.temperatureCount() && fuzz::sameDouble(t.temperatures()[row.column], row.temperature),
                   shown);
    FUZZ_CHECK(t.tmax() == (t.temperatureCount() == 0 ? "" : t.temperatureText(t.temperatureCount() - 1)), shown);

    if (temperaturesInRuns(plotT)) {
        const std::vector<spmc::SizeRow> literal = spmc_literal::sizeTable(plotT, plotSize);
        FUZZ_CHECK(sameRows(table, literal), shown);
        for (size_t c = 0; c < t.temperatureCount() && c < 8; ++c) {
            const std::string text = t.temperatureText(c);
            FUZZ_CHECK(spmc::summaryLines(t, text) == literalSummary(literal, text), shown);
        }
    }

    // A section of the engine's layout reads as the stream passes read it.
    // Beyond it (a last line without LF, numbers the stream skips), only the
    // product is defined.
    if (!bytes.empty() && bytes.back() == '\n') {
        const spmc_literal::Read literal = spmc_literal::read(bytes);
        if (size_t(literal.points) == t.points()) {
            FUZZ_CHECK(sameReals(literal.lineT, plotT) && sameReals(literal.lineSize, plotSize), shown);
            FUZZ_CHECK(sameReals(literal.temperatures, t.temperatures()), shown);
            FUZZ_CHECK(literal.labels == labels, shown);
        }
    }

    for (size_t c = 0; c < t.temperatureCount() && c < 8; ++c) {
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
