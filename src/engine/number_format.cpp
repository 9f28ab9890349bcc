#include "number_format.h"

#include <charconv>

namespace krv {

std::string formatG(double value) {
    char buffer[32];
    // General format with precision 6 is defined to be printf's "%g".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace krv
