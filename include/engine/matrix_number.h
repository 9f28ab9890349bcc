// One decimal real of a distance-matrix file, read without the process locale.
#pragma once

namespace krv {

struct MatrixNumber {
    bool ok = false;           // a number stood at the position
    double value = 0.0;
    const char* next = nullptr;  // just after the number (only when ok)
};

// Skips white space (blank, tab, CR, LF, VT, FF), then reads
//   [+-]? (digits ('.' digits?)? | '.' digits) ([eE][+-]? digits)?
// An 'e' without digits after it is not part of the number. Values beyond the
// double range read as strtod gives them (+-HUGE_VAL, or the underflowed
// value). No number there (end of data, "inf", "nan", letters, a lone sign or
// point) gives ok == false: the caller stops reading.
MatrixNumber readMatrixNumber(const char* p, const char* end);

// The white space that separates matrix numbers.
inline bool isMatrixSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace krv
