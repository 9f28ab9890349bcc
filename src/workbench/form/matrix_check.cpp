// The distance-matrix check: plain C++ on the engine's own number reader, so
// that a file that passes is read by the engine exactly as written.
#include "matrix_check.h"

#include "matrix_number.h"
#include "form_numbers.h"
#include "read_file.h"

#include <cstring>
#include <string_view>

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

// One line: exactly n pieces between separators, each a real number. A
// fault is recorded in result.
bool lineIsRow(std::string_view line, char separator, long n, long row,
               MatrixFileCheck& result) {
    if (line.empty()) {
        result.fault = MatrixFault::EmptyLine;
        result.faultRow = row;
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
            result.fault = piece == Piece::Empty        ? MatrixFault::EmptyValue
                           : piece == Piece::OutOfRange ? MatrixFault::OutOfRange
                                                        : MatrixFault::NotANumber;
            result.faultRow = row;
            result.faultColumn = pieces;
            result.faultText = excerpt(p, q - p);
            return false;
        }
        if (pieces > n) {
            result.fault = MatrixFault::TooManyValues;
            result.faultRow = row;
            result.faultColumn = pieces;
            return false;
        }
        if (q == end)
            break;
        p = q + 1;
    }
    if (pieces == n)
        return true;
    result.fault = MatrixFault::TooFewValues;
    result.faultRow = row;
    result.valuesInRow = pieces;
    return false;
}

}  // namespace

MatrixFileCheck checkMatrixFile(const std::string& path,
                                const std::function<void(long rows)>& afterCount,
                                size_t chunkBytes) {
    MatrixFileCheck result;
    InputFile file(path);
    if (!file.isOpen()) {
        result.fault = file.status() == FileOpen::NotRegularFile ? MatrixFault::NotRegularFile
                                                                 : MatrixFault::CannotOpen;
        result.errorCode = file.error();
        return result;
    }
    LineReader lines(file, chunkBytes);
    long rows = 0;
    while (lines.next(0))
        ++rows;
    if (lines.failed()) {
        result.errorCode = file.error();
        result.fault = MatrixFault::ReadError;
        return result;
    }
    result.opened = true;
    result.rows = rows;
    if (afterCount)
        afterCount(result.rows);
    if (result.rows == 0) {
        result.fault = MatrixFault::NoLines;
        return result;
    }

    char separator = 0;
    long row = 0;
    bool allRows = lines.rewind();
    while (allRows && lines.next()) {
        ++row;
        const std::string_view line = lines.line();
        if (separator == 0)
            separator = line.find('\t') != std::string_view::npos ? '\t' : ' ';
        allRows = lineIsRow(line, separator, rows, row, result);
        if (allRows && lines.end() == LineEnd::Cr) {
            result.fault = MatrixFault::LoneCr;
            result.faultRow = row;
            allRows = false;
        }
    }
    if (lines.failed() || file.error() != 0) {
        result.errorCode = file.error();
        result.fault = MatrixFault::ReadError;
        allRows = false;
    }
    result.valid = allRows;
    return result;
}

std::string describeMatrixFault(const MatrixFileCheck& check, const std::string& path) {
    const auto values = [](long n) { return std::to_string(n) + (n == 1 ? " value" : " values"); };
    const std::string row = "Row " + std::to_string(check.faultRow);
    const std::string value = row + ", column " + std::to_string(check.faultColumn);
    switch (check.fault) {
        case MatrixFault::None:
        case MatrixFault::CannotOpen:
            return "";
        case MatrixFault::NotRegularFile:
            return "'" + path + "' is not a regular file.";
        case MatrixFault::ReadError:
            return "'" + path + "' could not be read (" + std::strerror(check.errorCode) + ").";
        case MatrixFault::NoLines:
            return "The matrix file is empty.";
        case MatrixFault::EmptyLine:
            return row + " is empty.";
        case MatrixFault::EmptyValue:
            return value + ": the value is missing (two separators in a row, or one at the "
                           "start or end of the line).";
        case MatrixFault::NotANumber:
            return value + ": '" + check.faultText + "' is not a decimal number.";
        case MatrixFault::OutOfRange:
            return value + ": '" + check.faultText + "' is out of range.";
        case MatrixFault::TooManyValues:
            return row + " has more than " + values(check.rows) + ".";
        case MatrixFault::TooFewValues:
            return row + " has " + values(check.valuesInRow) + ", not " +
                   std::to_string(check.rows) + ".";
        case MatrixFault::LoneCr:
            return row + " ends with a lone CR; lines must end with LF or CR LF.";
    }
    return "";
}

}  // namespace krv
