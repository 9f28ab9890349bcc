#include "engine/matrix_number.h"

#include <charconv>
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
    const char* intEnd = skipDigits(p, end);
    bool hasDigits = intEnd != p;
    p = intEnd;
    if (p != end && *p == '.') {
        const char* fracEnd = skipDigits(p + 1, end);
        if (!hasDigits && fracEnd == p + 1) return result;  // "." without digits
        hasDigits = true;
        p = fracEnd;
    }
    if (!hasDigits) return result;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        const char* expEnd = skipDigits(q, end);
        if (expEnd != q) p = expEnd;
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
