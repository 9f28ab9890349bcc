// Number conversions of the parameter form: the C library's base-10 long and
// double conversions over a whole field text, with the point as decimal
// separator whatever the user's locale. Blanks and tabs before the number
// are accepted as the conversions accept them; a text with a line break (LF
// or CR) anywhere does not convert, nor does a hexadecimal real. The written
// forms of infinity and not-a-number convert: the checks refuse them by name.
#pragma once

#include <string>

namespace krv {

struct IntConversion {
    int value = 0;     // the value the conversion produced (leading part, 0, or the limit)
    bool ok = false;   // the whole text is one integer within the 32-bit range
};

struct RealConversion {
    double value = 0.0;
    bool ok = false;   // the whole text is one real that is not out of range
};

IntConversion convertInteger(const std::string& text);
RealConversion convertReal(const std::string& text);

}  // namespace krv
