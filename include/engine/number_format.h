// Reals in result files: what the C library's "%g" writes in the "C" locale,
// whatever locale the GUI toolkit has set for the process.
#pragma once

#include <string>

namespace krv {

// Six significant digits, trailing zeros dropped, exponent form below 1e-4 and
// from 1e6 on; "inf", "-inf", "nan" and "-nan" (sign bit set) as glibc writes them.
std::string formatG(double value);

}  // namespace krv
