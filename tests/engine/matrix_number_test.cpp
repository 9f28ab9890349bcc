#include "engine/matrix_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

namespace {

struct Case {
    const char* text;
    bool ok;
    double value;
    const char* rest;  // what follows the number
};

const Case kCases[] = {
    {"1", true, 1.0, ""},
    {" \t\r\n\v\f-2.5e+3x", true, -2500.0, "x"},
    {"+7\t8", true, 7.0, "\t8"},
    {".5", true, 0.5, ""},
    {"5.", true, 5.0, ""},
    {"-.25e-1", true, -0.025, ""},
    {"1e", true, 1.0, "e"},      // an 'e' without digits stays outside
    {"1E+ 2", true, 1.0, "E+ 2"},
    {"1.5abc", true, 1.5, "abc"},
    {"0x1A", true, 0.0, "x1A"},
    {"1e400", true, HUGE_VAL, ""},
    {"-1e400", true, -HUGE_VAL, ""},
    {"1e-400", true, 0.0, ""},
    {"4e-320", true, 4e-320, ""},
    {"", false, 0, nullptr},
    {" \r\n", false, 0, nullptr},
    {".", false, 0, nullptr},
    {"-", false, 0, nullptr},
    {"+.e1", false, 0, nullptr},
    {"inf", false, 0, nullptr},
    {"nan", false, 0, nullptr},
    {"abc", false, 0, nullptr},
};

TEST(MatrixNumber, ReadsOneDecimalRealAtAPosition) {
    for (const Case& c : kCases) {
        std::string text = c.text;
        const char* end = text.data() + text.size();
        krv::MatrixNumber n = krv::readMatrixNumber(text.data(), end);
        ASSERT_EQ(n.ok, c.ok) << '"' << c.text << '"';
        if (!c.ok) continue;
        EXPECT_EQ(n.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(std::string(n.next, end), c.rest) << '"' << c.text << '"';
    }
}

TEST(MatrixNumber, StopsAtTheEndOfTheSpan) {
    const char text[] = "12345";
    krv::MatrixNumber n = krv::readMatrixNumber(text, text + 2);
    ASSERT_TRUE(n.ok);
    EXPECT_EQ(n.value, 12.0);
    EXPECT_EQ(n.next, text + 2);
}

// Numbers of every length, read in place within longer text, against the C
// library's strtod in the C locale: the same value and the same end.
TEST(MatrixNumber, ReadsAsStrtodDoesInLongerText) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::mt19937 random(5);
    const auto digitRun = [&](int length) {
        std::string run;
        for (int k = 0; k < length; ++k) run += static_cast<char>('0' + random() % 10);
        return run;
    };
    // (No "x": strtod would read "0x" as hexadecimal, which matrices never are.)
    const std::string after[] = {" ", "\n", "y", "/", ":", "\xFA", "\xFF", "e", "e+", "1.2 3"};
    for (int n = 0; n < 20000; ++n) {
        std::string number = n % 3 == 0 ? "-" : "";
        number += digitRun(static_cast<int>(random() % 21));
        if (random() % 2) number += "." + digitRun(static_cast<int>(random() % 21));
        if (random() % 5 == 0) number += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
        const std::string text = "  " + number + after[random() % 10] + "987654321";
        char* strtodEnd = nullptr;
        const double expected = strtod_l(text.c_str(), &strtodEnd, cLocale);
        const krv::MatrixNumber got = krv::readMatrixNumber(text.data(), text.data() + text.size());
        if (strtodEnd == text.c_str()) {
            EXPECT_FALSE(got.ok) << text;
            continue;
        }
        ASSERT_TRUE(got.ok) << text;
        EXPECT_EQ(got.value, expected) << text;
        EXPECT_EQ(got.next, text.data() + (strtodEnd - text.c_str())) << text;
    }
    freelocale(cLocale);
}

}  // namespace
