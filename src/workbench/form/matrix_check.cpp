// The distance-matrix check: plain C++ on the engine's own number reader, so
// that a file that passes is read by the engine exactly as written.
#include "matrix_check.h"

#include "matrix_number.h"
#include "form_numbers.h"
#include "read_file.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace krv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

enum class Piece { Number, Empty, NotANumber, OutOfRange };

// Plain decimals ([sign] digits [. digits], at least one digit, short enough
// that no range error can occur) always pass; everything else must be one
// number of the engine's reader, whole, and convert without a range error.
Piece judgePiece(const char* p, size_t len) {
    if (len == 0)
        return Piece::Empty;
    if (len <= 64) {
        size_t i = (p[0] == '-' || p[0] == '+') ? 1 : 0;
        size_t digits = 0;
        while (i < len && isDigit(p[i]))
            ++i, ++digits;
        if (i < len && p[i] == '.') {
            ++i;
            while (i < len && isDigit(p[i]))
                ++i, ++digits;
        }
        if (i == len && digits > 0)
            return Piece::Number;
    }
    const MatrixNumber number = readMatrixNumber(p, p + len);
    if (!number.ok || number.next != p + len)
        return Piece::NotANumber;
    // The engine's form holds no NUL, so the C conversion sees the whole piece.
    return convertReal(std::string(p, len)).ok ? Piece::Number : Piece::OutOfRange;
}

// The start of a piece for a message: printable ASCII, at most 20 bytes.
std::string excerpt(const char* p, size_t len) {
    std::string text;
    for (size_t i = 0; i < len && i < 20; ++i)
        text += p[i] >= 0x20 && p[i] < 0x7f ? p[i] : '?';
    if (len > 20)
        text += "...";
    return text;
}

void markFault(MatrixFileCheck& result, long row, long column, std::string words) {
    result.failure = {FailureKind::Malformed, 0, std::move(words)};
    result.faultRow = row;
    result.faultColumn = column;
}

std::string rowText(long row) { return "Row " + std::to_string(row); }

std::string valueText(long row, long column) {
    return rowText(row) + ", column " + std::to_string(column);
}

std::string valuesText(long n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// An empty line counts as a row, so it also shows in every row's count of
// values: it is named itself.
void markEmptyRow(MatrixFileCheck& result, long row, long rows) {
    markFault(result, row, 0,
              rowText(row) + (row == rows && rows > 1 ? ", the last line," : "") + " is empty.");
}

// Text in another encoding than the engine reads: its bytes would be told
// as pieces that are no numbers.
const char* encodingFault(std::string_view firstLine) {
    if (firstLine.substr(0, 3) == "\xEF\xBB\xBF")
        return "The matrix file begins with a byte-order mark (UTF-8); save it as plain text "
               "without one.";
    const bool utf16 = firstLine.substr(0, 2) == "\xFF\xFE" || firstLine.substr(0, 2) == "\xFE\xFF" ||
                       (firstLine.size() >= 2 && (firstLine[0] == '\0') != (firstLine[1] == '\0'));
    if (utf16)
        return "The matrix file is UTF-16 text; save it as plain text (ASCII or UTF-8 without a "
               "byte-order mark).";
    return nullptr;
}

// The words of a piece that is no number, from its column on.
std::string pieceFault(Piece piece, const char* p, size_t len) {
    switch (piece) {
        case Piece::Empty:
            return ": the value is missing (two separators in a row, or one at the start or "
                   "end of the line).";
        case Piece::OutOfRange:
            return ": '" + excerpt(p, len) + "' is out of range.";
        default:
            return ": '" + excerpt(p, len) + "' is not a decimal number.";
    }
}

// One line: exactly n pieces between separators, each a real number. A
// fault is recorded in result; a wrong count of values as the empty row
// emptyRow (0: none) when the file has one.
bool lineIsRow(std::string_view line, char separator, long n, long row, long emptyRow,
               MatrixFileCheck& result) {
    if (line.empty()) {
        markEmptyRow(result, row, n);
        return false;
    }
    long pieces = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        const char* q = static_cast<const char*>(std::memchr(p, separator, end - p));
        if (!q)
            q = end;
        ++pieces;
        const Piece piece = judgePiece(p, q - p);
        if (piece != Piece::Number) {
            markFault(result, row, pieces, valueText(row, pieces) + pieceFault(piece, p, q - p));
            return false;
        }
        if (pieces > n) {
            if (emptyRow)
                markEmptyRow(result, emptyRow, n);
            else
                markFault(result, row, pieces, rowText(row) + " has more than " + valuesText(n) + ".");
            return false;
        }
        if (q == end)
            break;
        p = q + 1;
    }
    if (pieces == n)
        return true;
    if (emptyRow)
        markEmptyRow(result, emptyRow, n);
    else
        markFault(result, row, 0,
                  rowText(row) + " has " + valuesText(pieces) + ", not " + std::to_string(n) + ".");
    return false;
}

}  // namespace

MatrixFileCheck checkMatrixFile(const std::string& path,
                                const std::function<void(long rows)>& afterCount,
                                size_t chunkBytes) {
    MatrixFileCheck result;
    InputFile file(path);
    if (!file.isOpen()) {
        result.failure = file.failure();
        return result;
    }
    LineReader lines(file, chunkBytes);
    long rows = 0;
    long emptyRow = 0;  // the first empty line's row
    while (lines.next(1)) {
        ++rows;
        if (emptyRow == 0 && lines.line().empty()) emptyRow = rows;
    }
    if (file.failure()) {
        result.failure = file.failure();
        return result;
    }
    result.rows = rows;
    if (afterCount)
        afterCount(result.rows);
    if (result.rows == 0) {
        markFault(result, 0, 0, "The matrix file is empty.");
        return result;
    }

    char separator = 0;
    long row = 0;
    bool allRows = lines.rewind();
    while (allRows && lines.next()) {
        ++row;
        const std::string_view line = lines.line();
        if (separator == 0) {
            if (const char* fault = encodingFault(line)) {
                markFault(result, row, 0, fault);
                allRows = false;
                break;
            }
            separator = line.find('\t') != std::string_view::npos ? '\t' : ' ';
        }
        allRows = lineIsRow(line, separator, rows, row, emptyRow, result);
        if (allRows && lines.end() == LineEnd::Cr) {
            markFault(result, row, 0,
                      rowText(row) + " ends with a lone CR; lines must end with LF or CR LF.");
            allRows = false;
        }
    }
    if (file.failure())
        result.failure = file.failure();
    else if (allRows && row != rows)  // the file changed between the two readings
        markFault(result, row, 0, "The matrix file changed while it was checked.");
    return result;
}

std::string describeMatrixFault(const MatrixFileCheck& check, const std::string& path) {
    switch (check.failure.kind) {
        case FailureKind::NotRegularFile:
            return "'" + path + "' is not a regular file.";
        case FailureKind::CannotOpen:
            return "'" + path + "' could not be opened (" + check.failure.reason() + ").";
        case FailureKind::ReadFailed:
            return "'" + path + "' could not be read (" + check.failure.reason() + ").";
        case FailureKind::Malformed:
            return check.failure.detail;
        default:  // passed
            return "";
    }
}

}  // namespace krv
