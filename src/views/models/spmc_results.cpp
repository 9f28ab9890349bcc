#include "spmc_results.h"

#include "experiment_file.h"
#include "read_file.h"
#include "spmc_exchange_order.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <unordered_map>

namespace spmc {

namespace {

// The section's two markers, each a whole line.
constexpr std::string_view kSizeLinesMarker = krv::resultsHeader(krv::Method::Spmc);  // the size lines follow
constexpr std::string_view kLabelLinesMarker = krv::SPMC_LABELS_MARK;                  // the label lines follow
constexpr size_t kMarkerBytes = std::max(kSizeLinesMarker.size(), kLabelLinesMarker.size());

// What each fault says as a failure: technical words, for trace lines.
struct FaultFailure {
    ReadFault fault;
    krv::FailureKind kind;
    std::string detail;
};

krv::Failure faultFailure(ReadFault fault, int error = 0) {
    static const std::string marker1 = "\"" + std::string(kSizeLinesMarker) + "\"";
    static const std::string marker2 = "\"" + std::string(kLabelLinesMarker) + "\"";
    static const FaultFailure table[] = {
        {ReadFault::CannotOpen, krv::FailureKind::CannotOpen, "the file cannot be opened"},
        {ReadFault::Folder, krv::FailureKind::NotRegularFile, "not a regular file"},
        {ReadFault::NotRegularFile, krv::FailureKind::NotRegularFile, "not a regular file"},
        {ReadFault::ReadFailed, krv::FailureKind::ReadFailed, "the file cannot be read"},
        {ReadFault::Changed, krv::FailureKind::ReadFailed, "the file changed while it was read"},
        {ReadFault::NoSizeLinesMark, krv::FailureKind::Malformed, "no line " + marker1},
        {ReadFault::NotRun, krv::FailureKind::Malformed, "nothing after the line " + marker1},
        {ReadFault::NoLabelLinesMark, krv::FailureKind::Malformed, "no line " + marker2 + " after " + marker1},
        {ReadFault::BadSizeLine, krv::FailureKind::Malformed, "a size line does not hold a temperature and a size"},
        {ReadFault::BadLabelLine, krv::FailureKind::Malformed, "a label line does not hold one label per temperature"},
        {ReadFault::TooManySizeLines, krv::FailureKind::TooMany, "more size lines than can be shown"},
        {ReadFault::OutOfMemory, krv::FailureKind::OutOfMemory, "the results are too large to be held"},
    };
    for (const FaultFailure& f : table)
        if (f.fault == fault) return {f.kind, error, f.detail};
    return {};
}

// Ends a temperature text cut to what the box shows.
const char* const kCutMark = "\u2026";

// The plot's and the box's indices are ints.
constexpr size_t kMostSizeLines = static_cast<size_t>(std::numeric_limits<int32_t>::max());

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The bytes a label (whole) or a real can be made of; any other byte ends
// all hope for a token.
bool numberBytes(const char* p, const char* end, bool real) {
    for (; p != end; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '+' || *p == '-' ||
              (real && (*p == '.' || *p == 'e' || *p == 'E'))))
            return false;
    return true;
}

// The plain digits at p, at most 9 of them and all before end, as a number;
// returns past them, or p when there are none or more. Where eight bytes
// can be read, up to seven digits (every label and size of a run) are found
// and read in one word (little-endian), without a branch per digit.
inline const char* plainNumber(const char* p, const char* end, uint64_t& value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (end - p >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, 8);
        constexpr uint64_t high = 0xF0F0F0F0F0F0F0F0u, zeros = 0x3030303030303030u;
        // A byte is a digit where its high half is 3 and stays 3 with 6 added.
        const uint64_t other = ((word & high) ^ zeros) | (((word + 0x0606060606060606u) & high) ^ zeros);
        if (other != 0) {
            const int digits = __builtin_ctzll(other) / 8;
            if (digits == 0) return p;
            // The digits' values at the word's top, most significant first,
            // folded pairwise into one number.
            uint64_t v = (word - zeros) << (8 * (8 - digits));
            v = v * 10 + (v >> 8);
            v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
                 (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
                32;
            value = v;
            return p + digits;
        }
    }
#endif
    const char* q = p;
    const char* const stop = end - p > 10 ? p + 10 : end;
    uint64_t v = 0;
    while (q != stop && static_cast<unsigned>(*q - '0') < 10) v = v * 10 + static_cast<unsigned>(*q++ - '0');
    if (q - p > 9) return p;
    value = v;
    return q;
}

// Whether the bytes at p begin with text: a run's temperature texts are
// short, and compared a word at a time where the piece allows.
inline bool sameBytes(const char* p, const char* end, const std::string& text) {
    const size_t n = text.size();
    if (n <= 8 && end - p >= 8) {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, text.data(), n);
        const uint64_t mask = n == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        return ((a ^ b) & mask) == 0;
#else
        return std::memcmp(&a, &b, n) == 0;
#endif
    }
    return std::memcmp(p, text.data(), n) == 0;
}

// One token as a number of the section: a '+' before a digit is skipped,
// the rest must be the number whole; reals must be finite.
template <class T>
bool parseNumber(std::string_view token, T& value) {
    const char* p = token.data();
    const char* const end = p + token.size();
    uint64_t digits = 0;
    if (!token.empty() && plainNumber(p, end, digits) == end) {
        value = static_cast<T>(digits);
        return true;
    }
    if (token.size() > 1 && *p == '+' && p[1] != '-') ++p;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(p, end, value, std::chars_format::general);
    else
        r = std::from_chars(p, end, value);
    if (r.ec != std::errc() || r.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

// What the counting pass finds, and the filling pass must find again.
struct Shape {
    size_t sizeLines = 0, temperatures = 0, points = 0;
    double lowT = 0, highT = 0, lowSize = 0, highSize = 0;
    bool wholeSizes = true;  // every size a whole number, none -0
    double lowLabel = 0, highLabel = 0;

    bool operator==(const Shape& o) const {
        return sizeLines == o.sizeLines && temperatures == o.temperatures && points == o.points &&
               lowT == o.lowT && highT == o.highT && lowSize == o.lowSize && highSize == o.highSize &&
               wholeSizes == o.wholeSizes && lowLabel == o.lowLabel && highLabel == o.highLabel;
    }
};

void widen(double& low, double& high, double v, bool first) {
    if (first || v < low) low = v;
    if (first || v > high) high = v;
}

}  // namespace

// The reading's hands on the tables it fills.
struct TableFilling {
    static void size(ResultTables& t, const Shape& shape) {
        t.m_temperatures.assign(shape.temperatures, 0.0);
        t.m_firstLine.assign(shape.temperatures + 1, 0);
        t.m_firstLine.back() = static_cast<uint32_t>(shape.sizeLines);
        t.m_sizes.assign(shape.sizeLines, shape.lowSize, shape.highSize, shape.wholeSizes);
        t.m_labels.assign(shape.points * shape.temperatures, shape.lowLabel, shape.highLabel, true);
        t.m_points = shape.points;
        t.m_lowT = shape.lowT;
        t.m_highT = shape.highT;
        t.m_lowSize = shape.lowSize;
        t.m_highSize = shape.highSize;
    }
    static bool temperature(ResultTables& t, size_t column, double value, size_t line) {
        if (column >= t.m_temperatures.size()) return false;
        t.m_temperatures[column] = value;
        t.m_firstLine[column] = static_cast<uint32_t>(line);
        return true;
    }
    static bool size(ResultTables& t, size_t line, double value) {
        return line < t.m_sizes.size() && t.m_sizes.set(line, value);
    }
    static bool label(ResultTables& t, size_t index, int value) {
        return index < t.m_labels.size() && t.m_labels.set(index, value);
    }
    // f(T* labels) for the type chosen.
    template <class F>
    static decltype(auto) labels(ResultTables& t, F&& f) {
        return t.m_labels.visitMutable(std::forward<F>(f));
    }
};

namespace {

// One pass over the section's bytes, piece by piece: it holds no line, only
// a marker's worth of the current one and a token that runs over the end of
// a piece. Counting (no tables) it finds the section's shape; filling, it
// writes the tables sized for that shape, and fails where the bytes differ.
class Pass {
public:
    explicit Pass(ResultTables* fill = nullptr) : m_fill(fill) {}

    // false once the section is found broken.
    bool feed(std::string_view piece) {
        const char* p = piece.data();
        const char* const end = p + piece.size();
        if (m_part != Part::Header && p != end) m_afterMark = true;
        while (p != end) {
            if (m_part == Part::Header) {
                // Only the marker matters here: lines are found, not read.
                const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
                const char* stop = lf ? static_cast<const char*>(lf) : end;
                note(p, stop);
                if (!lf) return true;
                p = stop + 1;
                if (!endLine()) return false;
                if (m_part != Part::Header && p != end) m_afterMark = true;
                continue;
            }
            // Lines as a run writes them take a shorter way; what it leaves
            // (a token over the piece's end, a sign, a marker, a fault) the
            // general steps below take.
            if (!m_inToken) {
                const char* const before = p;
                if (m_part == Part::Labels)
                    p = m_fill ? TableFilling::labels(*m_fill,
                                                      [&](auto* labels) { return plainLabels(p, end, labels); })
                               : plainLabels<uint8_t>(p, end, nullptr);
                else if (m_lineBytes == 0 && !plainSizeLine(p, end))
                    return false;
                if (p != before) continue;
                if (p == end) break;
            }
            if (m_inToken || (*p != '\n' && !isBlank(*p))) {
                const char* q = p;
                while (q != end && *q != '\n' && !isBlank(*q)) ++q;
                note(p, q);
                if (q == end || m_inToken) {
                    // The token runs on: kept only while it can still be a
                    // number, or the line a marker.
                    if (!numberBytes(p, q, m_part == Part::Sizes)) m_carryNumber = false;
                    if (!m_carryNumber && !markerPossible()) return broken();
                    m_carry.append(p, q);
                    p = q;
                    if (q == end) {
                        m_inToken = true;
                        return true;
                    }
                    m_inToken = false;
                    if (!token(m_carry)) return false;
                    m_carry.clear();
                    m_carryNumber = true;
                    continue;
                }
                if (!token(std::string_view(p, static_cast<size_t>(q - p)))) return false;
                p = q;
                continue;
            }
            if (*p == '\n') {
                ++p;
                if (!endLine()) return false;
                continue;
            }
            const char* q = p;
            while (q != end && isBlank(*q)) ++q;
            note(p, q);
            p = q;
        }
        return true;
    }

    // At the end of the bytes: a last line without LF is a line too.
    bool finish() {
        if (m_inToken) {
            m_inToken = false;
            if (!token(m_carry)) return false;
        }
        if (m_lineBytes > 0 && !endLine()) return false;
        if (m_part == Part::Header) return fail(ReadFault::NoSizeLinesMark);
        // An experiment saved and not run ends with its results header.
        if (m_part == Part::Sizes) return fail(m_afterMark ? ReadFault::NoLabelLinesMark : ReadFault::NotRun);
        return true;
    }

    const Shape& shape() const { return m_shape; }
    ReadFault fault() const { return m_fault; }

private:
    enum class Part { Header, Sizes, Labels };

    bool fail(ReadFault fault) {
        m_fault = fault;
        return false;
    }
    bool broken() { return fail(m_part == Part::Labels ? ReadFault::BadLabelLine : ReadFault::BadSizeLine); }
    bool changed() { return fail(ReadFault::Changed); }

    void note(const char* p, const char* q) {
        const size_t n = static_cast<size_t>(q - p);
        if (m_lineBytes <= kMarkerBytes) {
            const size_t keep = std::min(n, kMarkerBytes + 1 - m_lineBytes);
            std::memcpy(m_prefix + m_lineBytes, p, keep);
        }
        m_lineBytes += n;
    }
    bool markerPossible() const { return m_part == Part::Sizes && m_lineBytes <= kMarkerBytes; }
    static bool isMarker(const char* p, const char* end) {
        const std::string_view line(p, static_cast<size_t>(end - p));
        return line == kSizeLinesMarker || line == kLabelLinesMarker;
    }
    bool isMarker(std::string_view marker) const {
        return m_lineBytes == marker.size() && std::string_view(m_prefix, m_lineBytes) == marker;
    }

    bool token(std::string_view text) {
        ++m_tokens;
        if (m_part == Part::Sizes) {
            if (!m_lineBad) {
                if (m_tokens == 1)
                    m_lineBad = !temperatureOf(text, m_lineT);
                else if (m_tokens == 2)
                    m_lineBad = !parseNumber(text, m_lineSize);
                else
                    m_lineBad = true;
            }
            return !m_lineBad || markerPossible() || broken();
        }
        int value = 0;
        if (m_tokens > m_shape.temperatures || !parseNumber(text, value)) return broken();
        widen(m_shape.lowLabel, m_shape.highLabel, value, m_labelsSeen++ == 0);
        if (m_fill && !TableFilling::label(*m_fill, m_shape.points * m_shape.temperatures + m_tokens - 1, value))
            return changed();
        return true;
    }

    // Labels of plain digits, each followed by a blank or the line's end, on
    // label lines of the right count. Returns where a label or line does not
    // fit that, for the general steps to take or refuse.
    template <class T>
    const char* plainLabels(const char* p, const char* const end, T* labels) {
        const size_t temperatures = m_shape.temperatures;
        size_t tokens = m_tokens, points = m_shape.points;
        size_t lineBytes = m_lineBytes;
        const char* lineStart = p;
        T* row = labels ? labels + points * temperatures : nullptr;
        uint64_t low = std::numeric_limits<uint64_t>::max(), high = 0;
        while (p != end) {
            const char c = *p;
            if (c == ' ') {
                ++p;
                continue;
            }
            if (c == '\n') {
                if (tokens != temperatures || (m_fill && points == m_fill->points())) break;
                ++points;
                if (row) row += temperatures;
                tokens = 0;
                lineBytes = 0;
                lineStart = ++p;
                continue;
            }
            if (tokens == temperatures) break;
            uint64_t v = 0;
            const char* const q = plainNumber(p, end, v);
            if (q == p || q == end || (*q != '\n' && !isBlank(*q))) break;
            if (row) {
                if (v > std::numeric_limits<T>::max()) break;
                row[tokens] = static_cast<T>(v);
            }
            low = std::min(low, v);
            high = std::max(high, v);
            ++tokens;
            p = q;
        }
        m_tokens = tokens;
        m_shape.points = points;
        m_lineBytes = lineBytes + static_cast<size_t>(p - lineStart);
        if (low <= high) {
            widen(m_shape.lowLabel, m_shape.highLabel, static_cast<double>(low), m_labelsSeen++ == 0);
            widen(m_shape.lowLabel, m_shape.highLabel, static_cast<double>(high), false);
        }
        return p;
    }

    // A whole size line at p: a temperature, a size, each followed by
    // blanks, then its LF, all in this piece; moves p past it. Leaves p
    // where it is when the line is otherwise; false when it is refused.
    bool plainSizeLine(const char*& p, const char* const end) {
        const auto tokenEnd = [end](const char* q) {
            while (q != end && *q != '\n' && !isBlank(*q)) ++q;
            return q;
        };
        const auto blanksEnd = [end](const char* q) {
            while (q != end && isBlank(*q)) ++q;
            return q;
        };
        // Most lines repeat the temperature of the line before.
        const size_t repeated = m_lastText.size();
        const char* tEnd = nullptr;
        double t = 0, size = 0;
        if (m_hasLastText && static_cast<size_t>(end - p) > repeated && isBlank(p[repeated]) &&
            sameBytes(p, end, m_lastText)) {
            tEnd = p + repeated;
            t = m_lastTextValue;
        } else {
            tEnd = tokenEnd(p);
            if (tEnd == end || *tEnd == '\n' || tEnd == p ||
                !temperatureOf(std::string_view(p, static_cast<size_t>(tEnd - p)), t))
                return true;
        }
        const char* const sStart = blanksEnd(tEnd);
        if (sStart == end || *sStart == '\n') return true;
        uint64_t digits = 0;
        const char* sEnd = plainNumber(sStart, end, digits);
        const bool plain = sEnd != sStart && sEnd != end && (*sEnd == '\n' || isBlank(*sEnd));
        if (plain) {
            size = static_cast<double>(digits);
        } else {
            sEnd = tokenEnd(sStart);
            if (!parseNumber(std::string_view(sStart, static_cast<size_t>(sEnd - sStart)), size)) return true;
        }
        const char* const lf = blanksEnd(sEnd);
        if (lf == end || *lf != '\n' || isMarker(p, lf)) return true;
        m_lineT = t;
        m_lineSize = size;
        if (!sizeLine(plain)) return false;
        p = lf + 1;
        return true;
    }

    // A run writes each temperature as often as it has labels: its text is
    // read once.
    bool temperatureOf(std::string_view text, double& value) {
        if (m_hasLastText && text == m_lastText) {
            value = m_lastTextValue;
            return true;
        }
        if (!parseNumber(text, value)) return false;
        m_lastText.assign(text);
        m_lastTextValue = value;
        m_hasLastText = true;
        return true;
    }

    bool endLine() {
        bool ok = true;
        switch (m_part) {
            case Part::Header:
                if (isMarker(kSizeLinesMarker)) m_part = Part::Sizes;
                break;
            case Part::Sizes:
                if (isMarker(kLabelLinesMarker))
                    m_part = Part::Labels;
                else if (m_lineBad || m_tokens != 2)
                    ok = broken();
                else
                    ok = sizeLine();
                break;
            case Part::Labels:
                if (m_tokens != m_shape.temperatures) {
                    ok = broken();
                } else {
                    ++m_shape.points;
                    if (m_fill && m_shape.points > m_fill->points()) ok = changed();
                }
                break;
        }
        m_lineBytes = 0;
        m_tokens = 0;
        m_lineBad = false;
        return ok;
    }

    // plain: the size was written in digits alone, a whole number.
    bool sizeLine(bool plain = false) {
        Shape& s = m_shape;
        if (s.sizeLines == kMostSizeLines)
            return fail(ReadFault::TooManySizeLines);
        const bool first = s.sizeLines == 0;
        if (first || m_lineT != m_lastT) {
            if (m_fill && !TableFilling::temperature(*m_fill, s.temperatures, m_lineT, s.sizeLines)) return changed();
            ++s.temperatures;
            widen(s.lowT, s.highT, m_lineT, first);
            m_lastT = m_lineT;
        }
        widen(s.lowSize, s.highSize, m_lineSize, first);
        if (!plain && (std::trunc(m_lineSize) != m_lineSize || (m_lineSize == 0 && std::signbit(m_lineSize))))
            s.wholeSizes = false;
        if (m_fill && !TableFilling::size(*m_fill, s.sizeLines, m_lineSize)) return changed();
        ++s.sizeLines;
        return true;
    }

    ResultTables* m_fill;
    Shape m_shape;
    ReadFault m_fault = ReadFault::None;
    Part m_part = Part::Header;
    bool m_afterMark = false;  // a byte has followed the line "[Results 1]"

    // The current line: its length, its first bytes, its tokens so far.
    size_t m_lineBytes = 0;
    char m_prefix[kMarkerBytes + 1] = {};
    size_t m_tokens = 0;
    bool m_inToken = false;
    std::string m_carry;
    bool m_carryNumber = true;  // every byte of it may be part of a number
    // A size line's numbers, taken once the line has proved no marker.
    bool m_lineBad = false;
    double m_lineT = 0, m_lineSize = 0;
    double m_lastT = 0;
    std::string m_lastText;
    double m_lastTextValue = 0;
    bool m_hasLastText = false;
    size_t m_labelsSeen = 0;
};

ReadResult failed(ReadFault fault, krv::Failure failure) {
    ReadResult r;
    r.fault = fault;
    r.failure = std::move(failure);
    return r;
}

ReadResult failed(ReadFault fault, int error = 0) { return failed(fault, faultFailure(fault, error)); }

// A read that the source refused, in its own words.
ReadResult sourceFailed(const ByteSource& bytes) { return failed(ReadFault::ReadFailed, bytes.failure()); }

// A whole pass over the bytes from their start; where it stops, why.
bool run(Pass& pass, ByteSource& bytes, ReadResult& stop) {
    if (!bytes.rewind()) {
        stop = sourceFailed(bytes);
        return false;
    }
    std::string_view piece;
    for (;;) {
        if (!bytes.next(piece)) {
            stop = sourceFailed(bytes);
            return false;
        }
        if (piece.empty()) break;
        if (!pass.feed(piece)) {
            stop = failed(pass.fault());
            return false;
        }
    }
    if (!pass.finish()) {
        stop = failed(pass.fault());
        return false;
    }
    return true;
}

class MemoryBytes : public ByteSource {
public:
    MemoryBytes(std::string_view bytes, size_t pieceBytes)
        : m_bytes(bytes), m_piece(pieceBytes ? pieceBytes : std::max<size_t>(bytes.size(), 1)) {}
    bool next(std::string_view& piece) override {
        piece = m_bytes.substr(m_at, m_piece);
        m_at += piece.size();
        return true;
    }
    bool rewind() override {
        m_at = 0;
        return true;
    }
    krv::Failure failure() const override { return {}; }

private:
    std::string_view m_bytes;
    size_t m_piece;
    size_t m_at = 0;
};

class FileBytes : public ByteSource {
public:
    explicit FileBytes(krv::InputFile& file) : m_file(file), m_buffer(size_t(1) << 16) {}
    bool next(std::string_view& piece) override {
        const long got = m_file.read(m_buffer.data(), m_buffer.size());
        if (got < 0) {
            m_failure = faultFailure(ReadFault::ReadFailed, m_file.failure().error);
            return false;
        }
        piece = std::string_view(m_buffer.data(), static_cast<size_t>(got));
        return true;
    }
    bool rewind() override {
        if (m_file.rewind()) return true;
        m_failure = faultFailure(ReadFault::ReadFailed, m_file.failure().error);
        return false;
    }
    krv::Failure failure() const override { return m_failure; }

private:
    krv::InputFile& m_file;
    std::vector<char> m_buffer;
    krv::Failure m_failure;
};

void formatFixed(std::string& out, double v, int decimals) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    out.assign(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

// The rows of one temperature's lines, each size once, in the order of its
// first line, counted. `byValue` is empty between calls; only its own keys
// are erased, as clearing costs its buckets, which one temperature of many
// sizes leaves many of.
template <class SizeOf>
void appendRows(std::vector<SizeRow>& rows, std::unordered_map<double, size_t>& byValue, size_t column,
                double temperature, size_t from, size_t to, const SizeOf& sizeOf) {
    const size_t start = rows.size();
    for (size_t line = from; line < to; ++line) {
        const double size = sizeOf(line);
        const auto found = byValue.emplace(size, rows.size());
        if (found.second)
            rows.push_back({temperature, size, 1, column});
        else
            rows[found.first->second].clusters += 1;
    }
    for (size_t r = start; r < rows.size(); ++r) byValue.erase(rows[r].size);
}

std::vector<SizeRow> sortedBySize(std::vector<SizeRow> rows) {
    std::vector<double> sizes(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) sizes[i] = rows[i].size;
    const std::vector<size_t> order = exchangeOrder(sizes, [](double a, double b) { return a > b; });
    std::vector<SizeRow> sorted(rows.size());
    for (size_t k = 0; k < order.size(); ++k) sorted[k] = rows[order[k]];
    return sorted;
}

}  // namespace

std::string temperatureText(double t) {
    std::string s;
    formatFixed(s, t, 6);
    return s;
}

std::string shownTemperatureText(const std::string& text) {
    if (text.size() <= kShownTemperatureChars) return text;
    return text.substr(0, kShownTemperatureChars - 1) + kCutMark;
}

std::string wholeText(double v) {
    std::string s;
    formatFixed(s, v, 0);
    return s;
}

std::array<std::string, 3> sizeTexts(const SizeRow& row) {
    return {temperatureText(row.temperature), wholeText(row.size), wholeText(row.clusters)};
}

std::string ResultTables::temperatureText(size_t column) const {
    return spmc::temperatureText(m_temperatures[column]);
}

std::string ResultTables::tmax() const {
    return m_temperatures.empty() ? std::string() : temperatureText(m_temperatures.size() - 1);
}

std::vector<size_t> ResultTables::columnsWithText(const std::string& text) const {
    // Texts alike stand for temperatures within a millionth of the text's
    // value (each within half of one of it); only those are written out.
    std::vector<size_t> columns;
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return columns;
    const double near = 1e-6 + std::fabs(value) * 1e-15;
    for (size_t c = 0; c < m_temperatures.size(); ++c)
        if (std::fabs(m_temperatures[c] - value) <= near && temperatureText(c) == text) columns.push_back(c);
    return columns;
}

long ResultTables::firstColumnShownAs(const std::string& shown) const {
    // A text shown whole is the whole text; only a cut one makes every text.
    if (shown.size() <= kShownTemperatureChars) {
        const std::vector<size_t> columns = columnsWithText(shown);
        return columns.empty() ? -1 : static_cast<long>(columns.front());
    }
    const std::string_view cut = kCutMark;
    if (shown.size() != kShownTemperatureChars - 1 + cut.size() ||
        std::string_view(shown).substr(shown.size() - cut.size()) != cut)
        return -1;
    for (size_t c = 0; c < m_temperatures.size(); ++c)
        if (shownTemperatureText(temperatureText(c)) == shown) return static_cast<long>(c);
    return -1;
}

std::vector<int> ResultTables::column(size_t col) const {
    std::vector<int> out(m_points);
    for (size_t p = 0; p < m_points; ++p) out[p] = label(p, col);
    return out;
}

std::vector<double> ResultTables::plotTemperatures() const {
    std::vector<double> out;
    out.reserve(sizeLineCount());
    for (size_t c = 0; c < temperatureCount(); ++c)
        out.insert(out.end(), firstLine(c + 1) - firstLine(c), m_temperatures[c]);
    return out;
}

std::vector<double> ResultTables::plotSizes() const {
    std::vector<double> out(sizeLineCount());
    for (size_t i = 0; i < out.size(); ++i) out[i] = m_sizes[i];
    return out;
}

std::vector<int> ResultTables::labels() const {
    std::vector<int> out(m_labels.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(m_labels[i]);
    return out;
}

std::vector<std::string> ResultTables::temperatureTexts() const {
    std::vector<std::string> out;
    out.reserve(temperatureCount());
    for (size_t c = 0; c < temperatureCount(); ++c) out.push_back(temperatureText(c));
    return out;
}

std::vector<SizeRow> buildSizeTable(const std::vector<double>& lineT, const std::vector<double>& lineSize) {
    std::vector<SizeRow> rows;
    std::unordered_map<double, size_t> byValue;
    const auto sizeOf = [&lineSize](size_t line) { return lineSize[line]; };
    for (size_t from = 0, column = 0; from < lineT.size(); ++column) {
        size_t to = from + 1;
        while (to < lineT.size() && lineT[to] == lineT[to - 1]) ++to;
        appendRows(rows, byValue, column, lineT[from], from, to, sizeOf);
        from = to;
    }
    return sortedBySize(std::move(rows));
}

std::vector<SizeRow> sizeTable(const ResultTables& tables) {
    std::vector<SizeRow> rows;
    std::unordered_map<double, size_t> byValue;
    tables.sizes().visit([&](const auto* sizes) {
        const auto sizeOf = [sizes](size_t line) { return static_cast<double>(sizes[line]); };
        for (size_t c = 0; c < tables.temperatureCount(); ++c)
            appendRows(rows, byValue, c, tables.temperatures()[c], tables.firstLine(c), tables.firstLine(c + 1),
                       sizeOf);
    });
    return sortedBySize(std::move(rows));
}

ReadResult readSpmcResults(ByteSource& bytes) {
    ReadResult result;
    try {
        ReadResult stop;
        Pass counting;
        if (!run(counting, bytes, stop)) return stop;
        TableFilling::size(result.tables, counting.shape());
        Pass filling(&result.tables);
        if (!run(filling, bytes, stop)) return stop;
        if (!(filling.shape() == counting.shape())) return failed(ReadFault::Changed);
    } catch (const std::bad_alloc&) {
        return failed(ReadFault::OutOfMemory);
    }
    return result;
}

ReadResult parseSpmcResults(std::string_view bytes, size_t pieceBytes) {
    MemoryBytes source(bytes, pieceBytes);
    return readSpmcResults(source);
}

ReadResult readSpmcResults(const std::string& path) {
    krv::InputFile file(path);
    if (!file.isOpen()) {
        const krv::Failure& opening = file.failure();
        if (opening.kind != krv::FailureKind::NotRegularFile) return failed(ReadFault::CannotOpen, opening.error);
        return failed(opening.error == EISDIR ? ReadFault::Folder : ReadFault::NotRegularFile, opening.error);
    }
    try {
        FileBytes source(file);
        return readSpmcResults(source);
    } catch (const std::bad_alloc&) {  // its buffer
        return failed(ReadFault::OutOfMemory);
    }
}

std::vector<std::string> summaryLines(const ResultTables& tables, const std::string& tText) {
    std::vector<std::string> lines;
    lines.push_back("At temperature = " + tText + " there are");
    const std::vector<size_t> columns = tables.columnsWithText(tText);
    std::vector<SizeRow> rows;
    if (columns.size() == 1) {
        // One temperature has each size once: its rows in the table's order
        // are its sizes from the largest down.
        std::unordered_map<double, size_t> byValue;
        const size_t c = columns.front();
        appendRows(rows, byValue, c, tables.temperatures()[c], tables.firstLine(c), tables.firstLine(c + 1),
                   [&tables](size_t line) { return tables.size(line); });
        std::sort(rows.begin(), rows.end(), [](const SizeRow& a, const SizeRow& b) { return a.size > b.size; });
    } else if (columns.size() > 1) {
        // Equal sizes of temperatures alike stand in the order of the whole table.
        for (const SizeRow& row : sizeTable(tables))
            if (std::binary_search(columns.begin(), columns.end(), row.column)) rows.push_back(row);
    }
    for (const SizeRow& row : rows)
        lines.push_back(wholeText(row.clusters) + " cluster(s) with size " + wholeText(row.size));
    return lines;
}

}  // namespace spmc
