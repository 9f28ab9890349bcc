#include "form_numbers.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace krv {

namespace {

locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// A field text goes into the experiment header as one line: a line break
// anywhere in it, even where the conversion skips white space, would shift
// every later line.
bool holdsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

IntConversion convertInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = strtol_l(begin, &end, 10, cLocale());
    bool rangeError = errno == ERANGE;
    IntConversion result;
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
    RealConversion result;
    result.value = v;
    result.ok = end != begin && end == begin + text.size() && errno != ERANGE && !holdsLineBreak(text);
    return result;
}

}  // namespace krv
