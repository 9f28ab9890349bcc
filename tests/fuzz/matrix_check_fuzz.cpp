// The matrix check on a file, at a read size from 1 byte to 1 MiB taken from
// the input. Its verdict must not depend on the read size, must agree with a
// plain reading of the rules written here (lines at LF or CR LF, N pieces
// each, every piece a whole decimal number in strtod's C form within range),
// and every file it passes must be read by the engine exactly as strtod reads
// each piece. A fault is told where it lies: an empty line by its own row, a
// byte-order mark as such.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "matrix_check.h"
#include "matrix_reading.h"
#include "fuzz/support/fuzz_support.h"

namespace {

struct Split {
    std::vector<std::string> lines;
    bool loneCr = false;
};

// Lines end at LF, CR LF or a lone CR; a line end at the very end adds none.
Split splitLines(const std::string& text) {
    Split split;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            open = true;
            continue;
        }
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            } else {
                split.loneCr = true;
            }
        }
        split.lines.push_back(line);
        line.clear();
        open = false;
    }
    if (open) split.lines.push_back(line);
    return split;
}

// A piece the engine reads as written: only bytes of the decimal form and
// white space (so strtod cannot take hexadecimal, infinity or NaN forms),
// converted whole, without a range error.
bool pieceIsNumber(const std::string& piece, double& value) {
    for (char c : piece) {
        const bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ||
                             c == 'e' || c == 'E' || c == ' ' || c == '\t' || c == '\v' ||
                             c == '\f';
        if (!allowed) return false;
    }
    std::size_t end = 0;
    errno = 0;
    value = fuzz::strtodC(piece, &end);
    return !piece.empty() && end == piece.size() && errno != ERANGE;
}

std::vector<std::string> cut(const std::string& line, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : line) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [chunk, text, path, shown] = fuzz::fileInput(data, size, "matrix.txt");

    long counted = -1;
    const krv::MatrixFileCheck check =
        krv::checkMatrixFile(path, [&counted](long rows) { counted = rows; }, chunk);
    // The whole file in one read, for the same verdict.
    const krv::MatrixFileCheck wholeChunk = krv::checkMatrixFile(path, {}, text.size() + 1);
    // Opened and read: whatever fails is the content's.
    const auto read = [](const krv::MatrixFileCheck& c) {
        return c.failure.kind == krv::FailureKind::None || c.failure.kind == krv::FailureKind::Malformed;
    };
    FUZZ_CHECK(read(check) && read(wholeChunk), shown);
    FUZZ_CHECK(counted == check.rows, shown);
    FUZZ_CHECK(check.rows == wholeChunk.rows && check.failure == wholeChunk.failure &&
                   check.faultRow == wholeChunk.faultRow && check.faultColumn == wholeChunk.faultColumn,
               shown);

    // The rules, read plainly.
    const Split split = splitLines(text);
    const long n = static_cast<long>(split.lines.size());
    FUZZ_CHECK(check.rows == n, shown);
    const char separator =
        n > 0 && split.lines[0].find('\t') != std::string::npos ? '\t' : ' ';
    std::vector<double> values;
    bool valid = n > 0 && !split.loneCr;
    for (std::size_t r = 0; valid && r < split.lines.size(); ++r) {
        const std::vector<std::string> pieces = cut(split.lines[r], separator);
        valid = static_cast<long>(pieces.size()) == n;
        for (std::size_t c = 0; valid && c < pieces.size(); ++c) {
            double value = 0;
            valid = pieceIsNumber(pieces[c], value);
            values.push_back(value);
        }
    }
    FUZZ_CHECK(check.valid() == valid, shown);

    if (!check.valid()) {
        FUZZ_CHECK(check.failure.kind == krv::FailureKind::Malformed, shown);
        const std::string said = krv::describeMatrixFault(check, path);
        FUZZ_CHECK(!said.empty(), shown);
        FUZZ_CHECK(check.faultRow >= 0 && check.faultRow <= n, shown);
        // A byte-order mark is told as such, in the first row.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            FUZZ_CHECK(check.faultRow == 1 && said.find("byte-order mark") != std::string::npos, shown);
        // An empty line counts as a row: no row's count of values is blamed
        // for it.
        const bool emptyLine = std::find(split.lines.begin(), split.lines.end(), "") != split.lines.end();
        const bool rowFault = said.compare(0, 4, "Row ") == 0 && said.find(", column") == std::string::npos;
        if (emptyLine && rowFault) FUZZ_CHECK(said.find(" has ") == std::string::npos, shown);
        return 0;
    }
    FUZZ_CHECK(check.failure.kind == krv::FailureKind::None, shown);
    // What passes is read by the engine as written.
    FUZZ_CHECK(krv::countLines(path) == n, shown);
    krv::MatrixNumberStream stream(path, chunk);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double got = stream.next();
        FUZZ_CHECK(fuzz::sameDouble(got, values[i]), "value " + std::to_string(i) + " of " + shown);
    }
    return 0;
}
