// The SPMC section of an experiment file read into tables, without any GUI
// toolkit: the plot points, the temperatures and every point's label at
// every temperature. The temperature texts and the size table are made from
// them when asked. One set per result window.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "failure.h"

namespace spmc {

// Numbers held in the first of the types Ts that holds every one of them: a
// run's labels and cluster sizes fit a byte or two, where an int or a double
// would take four or eight.
template <class... Ts>
class NarrowArray {
public:
    // n zeros, of the first type that holds every value from low to high;
    // whole: all of them are whole numbers, none of them -0.
    void assign(size_t n, double low, double high, bool whole) { choose<0>(n, low, high, whole); }
    size_t size() const {
        return std::visit([](const auto& v) { return v.size(); }, m_values);
    }
    size_t bytesPerValue() const {
        return std::visit([](const auto& v) { return sizeof(v[0]); }, m_values);
    }
    double operator[](size_t i) const {
        return std::visit([i](const auto& v) { return static_cast<double>(v[i]); }, m_values);
    }
    // false, and nothing stored, where v does not fit the type chosen.
    bool set(size_t i, double v) {
        return std::visit(
            [i, v](auto& values) {
                using T = typename std::decay_t<decltype(values)>::value_type;
                if constexpr (!std::is_floating_point_v<T>) {
                    if (!inRange<T>(v, v) || static_cast<double>(static_cast<T>(v)) != v ||
                        (v == 0 && std::signbit(v)))
                        return false;
                }
                values[i] = static_cast<T>(v);
                return true;
            },
            m_values);
    }
    // f(const T* values) for the type chosen: loops over many values
    // dispatch once.
    template <class F>
    decltype(auto) visit(F&& f) const {
        return std::visit([&f](const auto& v) -> decltype(auto) { return f(v.data()); }, m_values);
    }
    template <class F>
    decltype(auto) visitMutable(F&& f) {
        return std::visit([&f](auto& v) -> decltype(auto) { return f(v.data()); }, m_values);
    }

private:
    template <class T>
    static bool inRange(double low, double high) {
        return low >= static_cast<double>(std::numeric_limits<T>::min()) &&
               high <= static_cast<double>(std::numeric_limits<T>::max());
    }
    template <size_t I>
    void choose(size_t n, double low, double high, bool whole) {
        using T = std::variant_alternative_t<I, std::variant<Ts...>>;
        if constexpr (I + 1 < sizeof...(Ts)) {
            if (!whole || !inRange<T>(low, high)) return choose<I + 1>(n, low, high, whole);
        }
        m_values.template emplace<I>(n, T(0));
    }

    std::variant<std::vector<Ts>...> m_values;
};

using SizeArray = NarrowArray<uint8_t, uint16_t, uint32_t, double>;
using LabelArray = NarrowArray<uint8_t, uint16_t, int32_t>;

// One row of the size table: at this temperature, `clusters` clusters have `size` points.
struct SizeRow {
    double temperature = 0;
    double size = 0;
    double clusters = 0;
    size_t column = 0;  // the temperature's index in run order
};

class ResultTables {
public:
    // One plot point per size line, in file order: the lines of temperature c
    // are firstLine(c) up to firstLine(c + 1).
    size_t sizeLineCount() const { return m_sizes.size(); }
    size_t firstLine(size_t column) const { return m_firstLine[column]; }
    double size(size_t line) const { return m_sizes[line]; }
    const SizeArray& sizes() const { return m_sizes; }
    // The extent of the plot points; 0 where there are none.
    double lowestT() const { return m_lowT; }
    double highestT() const { return m_highT; }
    double lowestSize() const { return m_lowSize; }
    double highestSize() const { return m_highSize; }
    // The bounding box from the origin: the largest temperature and size, at least 0.
    double maxT() const { return m_highT > 0 ? m_highT : 0; }
    double maxSize() const { return m_highSize > 0 ? m_highSize : 0; }

    // The temperatures in run order, and their texts ("%f").
    size_t temperatureCount() const { return m_temperatures.size(); }
    const std::vector<double>& temperatures() const { return m_temperatures; }
    std::string temperatureText(size_t column) const;
    std::string tmax() const;  // text of the last temperature, empty when there is none
    // The columns whose temperature text is `text`, in run order.
    std::vector<size_t> columnsWithText(const std::string& text) const;
    // The first column whose text reads `shown` as the box shows it
    // (shownTemperatureText), or -1.
    long firstColumnShownAs(const std::string& shown) const;

    // Labels of every point (label line) at every temperature.
    size_t points() const { return m_points; }
    int label(size_t point, size_t column) const {
        return static_cast<int>(m_labels[point * m_temperatures.size() + column]);
    }
    // The labels of every point at one temperature, point 1 first.
    std::vector<int> column(size_t column) const;

    // Whole copies, for checks against other forms.
    std::vector<double> plotTemperatures() const;
    std::vector<double> plotSizes() const;
    std::vector<int> labels() const;  // row-major, point 1 first
    std::vector<std::string> temperatureTexts() const;
    // The bytes per label and per size this file's numbers need.
    size_t labelBytes() const { return m_labels.bytesPerValue(); }
    size_t sizeBytes() const { return m_sizes.bytesPerValue(); }

private:
    friend struct TableFilling;

    SizeArray m_sizes;
    std::vector<uint32_t> m_firstLine = {0};  // one more than temperatures
    std::vector<double> m_temperatures;
    double m_lowT = 0, m_highT = 0, m_lowSize = 0, m_highSize = 0;
    size_t m_points = 0;
    LabelArray m_labels;
};

// Each way a file can fail the reading, for the words a window finds for
// it; a failure's kind and detail follow from its fault.
enum class ReadFault {
    None,
    CannotOpen,        // missing, no rights, no name
    Folder,            // refused unread
    NotRegularFile,    // a FIFO, a device, a socket: refused unread
    ReadFailed,        // the system refused a read
    Changed,           // the bytes read otherwise the second time
    NoSizeLinesMark,   // no line "[Results 1]": no SPMC results at all
    NotRun,            // nothing after the line "[Results 1]": saved, never run
    NoLabelLinesMark,  // size lines without "[Results 2]" after them
    BadSizeLine,
    BadLabelLine,
    TooManySizeLines,
    OutOfMemory,       // the tables could not be held
};

// Reading never fails loudly: a file that cannot be read or breaks the
// section's layout gives empty tables, and the failure says why (its detail
// in words, for a trace line); a source's own failure passes through.
struct ReadResult {
    ResultTables tables;
    krv::Failure failure;  // None when the section was read
    ReadFault fault = ReadFault::None;
};

// Bytes that the reading takes twice: first it counts and checks the whole
// section, holding nothing of it, and only then sizes the tables and fills
// them.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next bytes, empty at the end; false on a read error.
    virtual bool next(std::string_view& piece) = 0;
    // Back to the first byte; false on an error.
    virtual bool rewind() = 0;
    // Why the last read or rewind failed.
    virtual krv::Failure failure() const = 0;
};

// Markers are whole LF-ended lines; each size line holds a temperature and a
// size; each label line after the second marker holds the labels of one
// point, one per temperature. A label line whose count of labels differs
// from the number of temperatures makes the section malformed; so does a
// source that reads otherwise the second time.
ReadResult readSpmcResults(ByteSource& bytes);
// The bytes in memory, taken in pieces of pieceBytes (0: whole).
ReadResult parseSpmcResults(std::string_view bytes, size_t pieceBytes = 0);
// Reads only regular files (a pipe or a device would block or never end).
ReadResult readSpmcResults(const std::string& path);

// Size lines (temperature, size) in file order into the sorted size table: a
// temperature starts where the value changes; at each temperature every size
// gives one row, in the order of its first line, with its number of lines.
std::vector<SizeRow> buildSizeTable(const std::vector<double>& lineT, const std::vector<double>& lineSize);
// The same table of read tables.
std::vector<SizeRow> sizeTable(const ResultTables& tables);

std::string temperatureText(double t);  // "%f", point as decimal separator

// A temperature text as the temperature box shows it: whole up to
// kShownTemperatureChars characters, longer ones cut there with "…". A run
// simulates up to the temperature 5.0, so its texts show whole; only a
// hand-made or extreme file has texts of hundreds of digits. The whole text
// stays the key of the summary, the evaluation and the report's name.
constexpr size_t kShownTemperatureChars = 12;
std::string shownTemperatureText(const std::string& text);
std::string wholeText(double v);        // "%.0f"
// A size-table row as texts: temperature "%f", size "%.0f", number of clusters "%.0f".
std::array<std::string, 3> sizeTexts(const SizeRow& row);

// The summary list at one temperature text: "At temperature = T there are",
// then "N cluster(s) with size S" for each size-table row of that text.
std::vector<std::string> summaryLines(const ResultTables& tables, const std::string& tText);

}  // namespace spmc
