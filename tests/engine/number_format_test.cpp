/*
 * Checks krv::formatG against the C library's %g printed under the C locale, over zeros of both
 * signs, rounding edges, subnormals, infinities and NaNs, and checks that a comma numeric locale
 * leaves its output unchanged.
 */
#include "number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <string>

namespace {

std::string cLocaleG(double value) {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale switches only this thread, so the reference ignores whatever setlocale has set for
    // the process.
    locale_t previous = uselocale(c);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    uselocale(previous);
    freelocale(c);
    return buffer;
}

TEST(FormatG, MatchesTheCLibrarysPercentG) {
    // volatile keeps zero / zero from being folded when compiling, so the NaN comes from a
    // run-time division.
    volatile double zero = 0.0;
    const double values[] = {0.0, 0.5, 1.0 / 110, 5.0, 1e-05, 1e6, 123456.0, 1234567.0,
                             -0.0, 999999.5, 0.0001, 9.999995e-05, 2.5e-300, 5e-324, -3.75,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(), zero / zero};
    for (double v : values) EXPECT_EQ(krv::formatG(v), cLocaleG(v)) << "value " << v;
    EXPECT_EQ(krv::formatG(1.0 / 110), "0.00909091");
    EXPECT_EQ(krv::formatG(1e-05), "1e-05");
    EXPECT_EQ(krv::formatG(zero / zero), "-nan");  // x86 0/0 has the sign bit set
}

TEST(FormatG, IgnoresACommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the returned string.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 missing";
    std::string half = krv::formatG(0.5);
    // Restored before the check, so a failing expectation still leaves the locale as it was.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(half, "0.5");
}

}  // namespace
