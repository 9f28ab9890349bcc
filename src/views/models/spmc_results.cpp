#include "spmc_results.h"

#include "experiment_file.h"
#include "read_file.h"
#include "spmc_exchange_order.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <unordered_map>

namespace spmc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads whitespace-separated numbers from one line.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view line) : m_p(line.data()), m_end(line.data() + line.size()) {}

    bool atEnd() {
        skip();
        return m_p == m_end;
    }
    template <class T>
    bool next(T& value) {
        skip();
        if (m_p != m_end && *m_p == '+' && m_p + 1 != m_end && *(m_p + 1) != '-') ++m_p;
        std::from_chars_result r;
        if constexpr (std::is_floating_point_v<T>)
            r = std::from_chars(m_p, m_end, value, std::chars_format::general);
        else
            r = std::from_chars(m_p, m_end, value);
        if (r.ec != std::errc() || (r.ptr != m_end && !isBlank(*r.ptr))) return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) return false;
        }
        m_p = r.ptr;
        return true;
    }

private:
    void skip() {
        while (m_p != m_end && isBlank(*m_p)) ++m_p;
    }
    const char* m_p;
    const char* m_end;
};

// Lines up to each LF; a last piece without LF is a line too, an empty one is not.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

ReadResult failed(krv::FailureKind kind, const char* words, int error = 0) {
    ReadResult r;
    r.failure = {kind, error, words};
    return r;
}

ReadResult malformed(const char* words) { return failed(krv::FailureKind::Malformed, words); }

void formatFixed(std::string& out, double v, int decimals) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    out.assign(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

}  // namespace

std::string temperatureText(double t) {
    std::string s;
    formatFixed(s, t, 6);
    return s;
}

std::string shownTemperatureText(const std::string& text) {
    if (text.size() <= kShownTemperatureChars) return text;
    return text.substr(0, kShownTemperatureChars - 1) + "\u2026";
}

std::string wholeText(double v) {
    std::string s;
    formatFixed(s, v, 0);
    return s;
}

std::array<std::string, 3> ResultTables::sizeTexts(size_t i) const {
    const SizeRow& row = sizeTable[i];
    return {temperatureTexts[row.column], wholeText(row.size), wholeText(row.clusters)};
}

std::vector<int> ResultTables::column(size_t col) const {
    std::vector<int> out(points);
    for (size_t p = 0; p < points; ++p) out[p] = label(p, col);
    return out;
}

std::vector<SizeRow> buildSizeTable(const std::vector<double>& lineT, const std::vector<double>& lineSize) {
    std::vector<SizeRow> rows;
    // The rows of the current temperature by size. Only its own keys are
    // erased when the next one starts: clearing the whole map costs its
    // buckets, which one temperature of many sizes leaves many of.
    std::unordered_map<double, size_t> rowOfSize;
    size_t column = 0, groupStart = 0;
    for (size_t a = 0; a < lineT.size(); ++a) {
        if (a > 0 && lineT[a] != lineT[a - 1]) {
            ++column;
            for (size_t r = groupStart; r < rows.size(); ++r) rowOfSize.erase(rows[r].size);
            groupStart = rows.size();
        }
        const auto found = rowOfSize.emplace(lineSize[a], rows.size());
        if (found.second)
            rows.push_back({lineT[a], lineSize[a], 1, column});
        else
            rows[found.first->second].clusters += 1;
    }
    std::vector<double> sizes(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) sizes[i] = rows[i].size;
    const std::vector<size_t> order = exchangeOrder(sizes, [](double a, double b) { return a > b; });
    std::vector<SizeRow> sorted(rows.size());
    for (size_t k = 0; k < order.size(); ++k) sorted[k] = rows[order[k]];
    return sorted;
}

ReadResult parseSpmcResults(std::string_view bytes) {
    const std::vector<std::string_view> lines = splitLines(bytes);
    size_t first = 0;
    const std::string sizesMark = krv::resultsHeader(krv::Method::Spmc);
    const std::string labelsMark(krv::SPMC_LABELS_MARK);
    while (first < lines.size() && lines[first] != sizesMark) ++first;
    if (first == lines.size()) return malformed(("no line \"" + sizesMark + "\"").c_str());
    size_t second = first + 1;
    while (second < lines.size() && lines[second] != labelsMark) ++second;
    if (second == lines.size())
        return malformed(("no line \"" + labelsMark + "\" after \"" + sizesMark + "\"").c_str());

    ReadResult result;
    ResultTables& t = result.tables;
    const size_t sizeLines = second - first - 1;
    t.plotT.resize(sizeLines);
    t.plotSize.resize(sizeLines);
    for (size_t i = 0; i < sizeLines; ++i) {
        LineNumbers numbers(lines[first + 1 + i]);
        if (!numbers.next(t.plotT[i]) || !numbers.next(t.plotSize[i]) || !numbers.atEnd())
            return malformed("a size line does not hold a temperature and a size");
    }
    for (size_t i = 0; i < sizeLines; ++i) {
        if (i == 0 || t.plotT[i] != t.plotT[i - 1]) t.temperatures.push_back(t.plotT[i]);
        t.maxT = std::max(t.maxT, t.plotT[i]);
        t.maxSize = std::max(t.maxSize, t.plotSize[i]);
    }
    const size_t temps = t.temperatures.size();

    t.points = lines.size() - second - 1;
    // A label takes a byte at least: a line too short for its labels is
    // refused before the table is sized, so a small file never asks for much.
    for (size_t p = 0; p < t.points; ++p)
        if (lines[second + 1 + p].size() < temps)
            return malformed("a label line does not hold one label per temperature");
    t.labels.resize(t.points * temps);
    for (size_t p = 0; p < t.points; ++p) {
        LineNumbers numbers(lines[second + 1 + p]);
        int* row = t.labels.data() + p * temps;
        for (size_t c = 0; c < temps; ++c)
            if (!numbers.next(row[c])) return malformed("a label line does not hold one label per temperature");
        if (!numbers.atEnd()) return malformed("a label line does not hold one label per temperature");
    }

    t.temperatureTexts.reserve(temps);
    for (double temperature : t.temperatures) t.temperatureTexts.push_back(temperatureText(temperature));
    if (temps > 0) t.tmax = t.temperatureTexts.back();

    t.sizeTable = buildSizeTable(t.plotT, t.plotSize);
    return result;
}

ReadResult readSpmcResults(const std::string& path) {
    krv::InputFile file(path);
    if (!file.isOpen()) {
        const krv::Failure& opening = file.failure();
        return failed(opening.kind,
                      opening.kind == krv::FailureKind::NotRegularFile ? "not a regular file"
                                                                       : "the file cannot be opened",
                      opening.error);
    }
    // Read in place (no zero fill); a file that grows meanwhile is read to its end.
    std::unique_ptr<char[]> bytes;
    size_t capacity = static_cast<size_t>(file.size()) + 1, used = 0;
    try {
        bytes.reset(new char[capacity]);
        for (;;) {
            if (used == capacity) {
                std::unique_ptr<char[]> larger(new char[capacity * 2]);
                std::copy(bytes.get(), bytes.get() + used, larger.get());
                bytes = std::move(larger);
                capacity *= 2;
            }
            const long got = file.read(bytes.get() + used, capacity - used);
            if (got == 0) break;
            if (got < 0)
                return failed(krv::FailureKind::ReadFailed, "the file cannot be read", file.failure().error);
            used += static_cast<size_t>(got);
        }
    } catch (const std::bad_alloc&) {
        return failed(krv::FailureKind::OutOfMemory, "the file is too large to be read");
    }
    try {
        return parseSpmcResults(std::string_view(bytes.get(), used));
    } catch (const std::bad_alloc&) {
        return failed(krv::FailureKind::OutOfMemory, "the results are too large to be held");
    }
}

std::vector<std::string> summaryLines(const ResultTables& tables, const std::string& tText) {
    std::vector<std::string> lines;
    lines.push_back("At temperature = " + tText + " there are");
    for (const SizeRow& row : tables.sizeTable)
        if (tables.temperatureTexts[row.column] == tText)
            lines.push_back(wholeText(row.clusters) + " cluster(s) with size " + wholeText(row.size));
    return lines;
}

}  // namespace spmc
