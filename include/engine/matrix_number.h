// One decimal real of a distance-matrix file, read without the process locale.
#pragma once

#include <cstdint>
#include <string>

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

// Reads one number of the same form from text that arrives in pieces, in
// bounded memory however long the number is: the value is the one that
// readMatrixNumber gives for the whole text. Feed it text that starts with
// the number (white space already skipped), piece after piece, until done().
class MatrixNumberScanner {
public:
    // Takes from [p, end) what belongs to the number; returns where the
    // number ended (then done()), or end when it may go on.
    const char* feed(const char* p, const char* end);
    // The end of the data: what was read so far is the whole number.
    void finish();
    bool done() const { return state_ == State::Done; }
    // After done(): the number (ok == false when there was none; next unset).
    MatrixNumber result() const;
    // After done(): the number ended at an 'e' (with or without a sign) that
    // no digit followed. That 'e' is the next text, and no number starts there.
    bool endsAtLetter() const { return endsAtLetter_; }

private:
    enum class State { Start, Sign, Integer, Point, Fraction, ExpMark, ExpSign, Exponent, Done };
    void digit(char c, bool fraction);
    void finishNumber(bool mantissaOnly);

    State state_ = State::Start;
    bool negative_ = false;
    bool hasDigits_ = false;
    bool ok_ = false;
    bool endsAtLetter_ = false;
    // The significant digits (the first ones only; sticky_ tells whether a
    // non-zero digit was dropped), and the decimal exponent of 0.digits_.
    std::string digits_;
    bool sticky_ = false;
    std::int64_t pointExponent_ = 0;
    bool exponentNegative_ = false;
    std::int64_t exponent_ = 0;
    double value_ = 0.0;
};

}  // namespace krv
