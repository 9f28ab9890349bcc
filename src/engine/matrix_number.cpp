/*
 * Parses decimal numbers from matrix text into doubles, rounded as strtod rounds in the C locale.
 * readMatrixNumber works on text held whole in memory: up to 15 digits without an exponent take
 * one exact division, anything else goes to from_chars, and strtod supplies out-of-range values.
 * MatrixNumberScanner takes text in pieces. feed moves through a state machine that keeps at most
 * 800 significant digits, a sticky flag for dropped non-zero digits and a decimal exponent. finish
 * closes a number at the end of input, and finishNumber rebuilds a normalised text for strtod.
 */
#include "matrix_number.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace krv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipDigits(const char* p, const char* end) {
    while (p != end && isDigit(*p)) ++p;
    return p;
}

double strtodInC(const std::string& text) {
    // Built once, so strtod reads '.' as the decimal point whatever locale the process has set.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// strtod's value for a text from_chars finds out of range.
double outOfRangeValue(const char* begin, const char* end) {
    return strtodInC(std::string(begin, end));
}

// Significant digits the scanner keeps. A double's rounding boundaries (the
// midpoints between neighbours, the overflow limit) have at most 767
// significant digits, so the first 800 digits and whether any later digit is
// not 0 round exactly as all of them do.
constexpr std::size_t kKeptDigits = 800;
// Beyond this an exponent only says "overflow" or "underflow".
constexpr std::int64_t kExponentCap = 1000000000000000;
// Clamping to this still leaves values far past a double's range, so they still round to infinity
// or zero.
constexpr std::int64_t kValueExponentCap = 100000;

}  // namespace

MatrixNumber readMatrixNumber(const char* p, const char* end) {
    MatrixNumber result;
    while (p != end && isMatrixSpace(*p)) ++p;
    const char* start = p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* body = p;  // from_chars takes no '+', so it reads from here
    // The digits are gathered while scanning, for the direct path below.
    std::uint64_t digits = 0;
    int count = 0;
    const char* intEnd = p;
    // digits wraps past about 19 digits, but it is only used when at most 15 were seen.
    for (; intEnd != end && isDigit(*intEnd); ++intEnd, ++count)
        digits = digits * 10 + static_cast<std::uint64_t>(*intEnd - '0');
    bool hasDigits = intEnd != p;
    p = intEnd;
    int fraction = 0;
    if (p != end && *p == '.') {
        const char* fracEnd = p + 1;
        for (; fracEnd != end && isDigit(*fracEnd); ++fracEnd, ++fraction)
            digits = digits * 10 + static_cast<std::uint64_t>(*fracEnd - '0');
        if (!hasDigits && fracEnd == p + 1) return result;  // "." without digits
        hasDigits = true;
        p = fracEnd;
    }
    if (!hasDigits) return result;
    const char* mantissaEnd = p;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        const char* expEnd = skipDigits(q, end);
        // An 'e' without digits after it is not part of the number: for "2e+" the value is 2 and
        // next points at the 'e'.
        if (expEnd != q) p = expEnd;
    }
    // Up to 15 digits without exponent: digits / 10^k of two exact doubles,
    // which one correctly rounded division gives, as from_chars would.
    // (More digits may have wrapped `digits`; they take from_chars.)
    if (p == mantissaEnd && count + fraction <= 15) {
        static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // Worked case: "12.5" gives digits 125 and fraction 1, so 125 / 1e1 = 12.5. Fifteen digits
        // stay below 2^53, so digits converts exactly.
        const double magnitude = static_cast<double>(digits) / kPowers[fraction];
        result.value = negative ? -magnitude : magnitude;
        result.ok = true;
        result.next = p;
        return result;
    }
    double magnitude = 0.0;
    auto converted = std::from_chars(body, p, magnitude, std::chars_format::general);
    if (converted.ec == std::errc::result_out_of_range) {
        // start includes the sign, so the out-of-range value keeps it without negating.
        result.value = outOfRangeValue(start, p);
    } else {
        result.value = negative ? -magnitude : magnitude;
    }
    result.ok = true;
    result.next = p;
    return result;
}

// State lasts across calls, so a number cut off at the end of one piece continues in the next. The
// return is the first character not taken, or end if the piece was used up.
const char* MatrixNumberScanner::feed(const char* p, const char* end) {
    for (; p != end; ++p) {
        const char c = *p;
        const bool isDigitChar = isDigit(c);
        const bool isExpMark = c == 'e' || c == 'E';
        const bool isSign = c == '+' || c == '-';
        switch (state_) {
            case State::Start:
            case State::Sign:
                if (isDigitChar) {
                    digit(c, false);
                    state_ = State::Integer;
                } else if (c == '.') {
                    state_ = State::Point;
                } else if (isSign && state_ == State::Start) {
                    negative_ = c == '-';
                    state_ = State::Sign;
                } else {
                    state_ = State::Done;  // no number here
                    return p;
                }
                break;
            case State::Integer:
            case State::Fraction:
                if (isDigitChar) {
                    digit(c, state_ == State::Fraction);
                } else if (c == '.' && state_ == State::Integer) {
                    state_ = State::Point;
                } else if (isExpMark) {
                    state_ = State::ExpMark;
                } else {
                    finishNumber(true);
                    return p;
                }
                break;
            case State::Point:
                if (isDigitChar) {
                    digit(c, true);
                    state_ = State::Fraction;
                } else if (isExpMark && hasDigits_) {
                    state_ = State::ExpMark;
                } else {
                    finishNumber(true);  // "5." is a number, "." is none
                    return p;
                }
                break;
            case State::ExpMark:
            case State::ExpSign:
                if (isDigitChar) {
                    state_ = State::Exponent;
                    exponent_ = c - '0';
                } else if (isSign && state_ == State::ExpMark) {
                    exponentNegative_ = c == '-';
                    state_ = State::ExpSign;
                } else {
                    // For "1e" followed by a non-digit, the value is the mantissa alone, but the
                    // 'e' is already consumed, which endsAtLetter records.
                    endsAtLetter_ = true;
                    finishNumber(true);
                    return p;
                }
                break;
            case State::Exponent:
                if (!isDigitChar) {
                    finishNumber(false);
                    return p;
                }
                if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (c - '0');
                break;
            case State::Done:
                return p;
        }
    }
    return p;
}

// Called at the end of input: a number left open is closed as feed would have closed it at a
// delimiter.
void MatrixNumberScanner::finish() {
    switch (state_) {
        case State::Start:
        case State::Sign:
            state_ = State::Done;
            break;
        case State::ExpMark:
        case State::ExpSign:
            endsAtLetter_ = true;
            finishNumber(true);
            break;
        case State::Exponent:
            finishNumber(false);
            break;
        case State::Integer:
        case State::Fraction:
        case State::Point:
            finishNumber(true);
            break;
        case State::Done:
            break;
    }
}

void MatrixNumberScanner::digit(char c, bool fraction) {
    hasDigits_ = true;
    // Worked case: "0.005" keeps the digit "5" and its two leading fraction zeros lower
    // pointExponent to -2, giving "0.5e-2". "123.4" keeps "1234" with pointExponent 3, giving
    // "0.1234e3".
    if (digits_.empty() && c == '0') {
        if (fraction) --pointExponent_;  // a leading zero
        return;
    }
    if (digits_.size() < kKeptDigits) {
        digits_ += c;
    } else if (c != '0') {
        sticky_ = true;
    }
    if (!fraction) ++pointExponent_;
}

void MatrixNumberScanner::finishNumber(bool mantissaOnly) {
    state_ = State::Done;
    ok_ = hasDigits_;
    if (!ok_) return;
    if (digits_.empty()) {
        value_ = negative_ ? -0.0 : 0.0;
        return;
    }
    std::int64_t exponent = pointExponent_;
    if (!mantissaOnly) exponent += exponentNegative_ ? -exponent_ : exponent_;
    if (exponent > kValueExponentCap) exponent = kValueExponentCap;
    if (exponent < -kValueExponentCap) exponent = -kValueExponentCap;
    std::string text = negative_ ? "-0." : "0.";
    text += digits_;
    // The appended 1 stands past all kept digits, so rounding sees a non-zero tail as it would in
    // the full text.
    if (sticky_) text += '1';
    text += 'e';
    text += std::to_string(exponent);
    value_ = strtodInC(text);
}

MatrixNumber MatrixNumberScanner::result() const {
    MatrixNumber number;
    number.ok = ok_;
    number.value = ok_ ? value_ : 0.0;
    return number;
}

}  // namespace krv
