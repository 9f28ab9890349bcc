/*
 * Converts one form text to an int or a double in the C locale, so a decimal point reads the same
 * whatever the user's locale. A result is ok only when the whole text is one number, with no range
 * error and no line break; when it is not, value still holds the clamped or partial number.
 */
#include "form_numbers.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "one_line.h"

namespace krv {

namespace {

locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

IntConversion convertInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = strtol_l(begin, &end, 10, cLocale());
    bool rangeError = errno == ERANGE;
    IntConversion result;
    // With a 64-bit long, "3000000000" converts but is above INT_MAX, so it is clamped to INT_MAX
    // and counts as a range error, just as an overflow of long itself does.
    if (rangeError || v > INT_MAX) {
        result.value = v < 0 ? INT_MIN : INT_MAX;
        rangeError = true;
    } else if (v < INT_MIN) {
        result.value = INT_MIN;
        rangeError = true;
    } else {
        result.value = static_cast<int>(v);
    }
    result.ok = end != begin && end == begin + text.size() && !rangeError && !holdsLineBreak(text);
    return result;
}

RealConversion convertReal(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = strtod_l(begin, &end, cLocale());
    const bool rangeError = errno == ERANGE;
    // A hexadecimal form is no number here, as in the matrix check: only
    // its leading 0 counts, and what follows it breaks the conversion.
    const char* p = begin;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;  // the white space strtod skips
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        v = negative ? -0.0 : 0.0;
        end = const_cast<char*>(p + 1);
    }
    RealConversion result;
    result.value = v;
    result.ok = end != begin && end == begin + text.size() && !rangeError && !holdsLineBreak(text);
    return result;
}

}  // namespace krv
