#include "engine/matrix_number.h"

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

// strtod's value for a text from_chars finds out of range.
double outOfRangeValue(const char* begin, const char* end) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::string text(begin, end);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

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
        if (expEnd != q) p = expEnd;
    }
    // Up to 15 digits without exponent: digits / 10^k of two exact doubles,
    // which one correctly rounded division gives, as from_chars would.
    // (More digits may have wrapped `digits`; they take from_chars.)
    if (p == mantissaEnd && count + fraction <= 15) {
        static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = static_cast<double>(digits) / kPowers[fraction];
        result.value = negative ? -magnitude : magnitude;
        result.ok = true;
        result.next = p;
        return result;
    }
    double magnitude = 0.0;
    auto converted = std::from_chars(body, p, magnitude, std::chars_format::general);
    if (converted.ec == std::errc::result_out_of_range) {
        result.value = outOfRangeValue(start, p);
    } else {
        result.value = negative ? -magnitude : magnitude;
    }
    result.ok = true;
    result.next = p;
    return result;
}

}  // namespace krv
