/*
 * Checks two readers of one decimal real against fixed cases and against strtod_l in the C locale
 * on random text. readMatrixNumber reads a span in one call and returns a MatrixNumber holding ok,
 * the value and next, the position after the number. MatrixNumberScanner is fed pieces through
 * feed until done; finish closes it if the text runs out first, and result then gives the same
 * triple. Both the value and the end position are compared, bit for bit where rounding at ties
 * matters.
 */
#include "matrix_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

namespace {

// One table row; on failure, value and rest go unchecked, so rest may be null.
struct Case {
    const char* text;
    bool ok;
    double value;
    const char* rest;  // what follows the number
};

// All six C white-space characters are skipped, and a point may lack digits on one side. An
// exponent counts only with digits, so "1e" stops before the e, and "0x1A" reads just the zero.
// Out-of-range exponents give ±HUGE_VAL or 0, while 4e-320 stays subnormal.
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
    // The span end bounds reading though digits follow: over "12" the value is 12 and next is text
    // + 2.
    krv::MatrixNumber n = krv::readMatrixNumber(text, text + 2);
    ASSERT_TRUE(n.ok);
    EXPECT_EQ(n.value, 12.0);
    EXPECT_EQ(n.next, text + 2);
}

// Numbers of every length, read in place within longer text, against the C
// library's strtod in the C locale: the same value and the same end.
TEST(MatrixNumber, ReadsAsStrtodDoesInLongerText) {
    // An explicit C locale makes the reference use '.' whatever the process locale is.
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
        // Runs of 0 to 20 digits with an optional point can leave just "-" or ".", which both
        // readers must refuse.
        std::string number = n % 3 == 0 ? "-" : "";
        number += digitRun(static_cast<int>(random() % 21));
        if (random() % 2) number += "." + digitRun(static_cast<int>(random() % 21));
        if (random() % 5 == 0) number += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
        // After an "e" or "e+" suffix, the trailing digits form an exponent that both readers must
        // take; after other suffixes they stand apart.
        const std::string text = "  " + number + after[random() % 10] + "987654321";
        char* strtodEnd = nullptr;
        const double expected = strtod_l(text.c_str(), &strtodEnd, cLocale);
        const krv::MatrixNumber got = krv::readMatrixNumber(text.data(), text.data() + text.size());
        // strtod reports no number by leaving its end at the start.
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

// The scanner that reads a number arriving in pieces, against strtod on the
// whole text: long digit runs, leading zeros, exponents far beyond the double
// range, every split of the text.
TEST(MatrixNumber, ScannerReadsAsStrtodDoesFromPieces) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::mt19937 random(11);
    // With zeros set, at least three digits in four are '0', giving long zero runs.
    const auto digitRun = [&](int length, bool zeros) {
        std::string run;
        for (int k = 0; k < length; ++k)
            run += zeros && random() % 4 != 0 ? '0' : static_cast<char>('0' + random() % 10);
        return run;
    };
    // Three kinds in eight give runs of up to 1199 digits, longer than any fed piece.
    const auto length = [&] {
        const int kind = static_cast<int>(random() % 8);
        return kind < 5 ? static_cast<int>(random() % 20) : static_cast<int>(random() % 1200);
    };
    const std::string exponents[] = {"e5", "E-3", "e+0", "e308", "e309", "e-324", "e-330",
                                     "e-400", "e400", "e99999999999999999999999",
                                     "e-0000000000000000000000000017", "e", "e+", "E-"};
    const std::string after[] = {"", " ", "x", ".", "-1", "e", "e+x"};
    for (int n = 0; n < 20000; ++n) {
        std::string text = n % 3 == 0 ? "-" : (n % 7 == 0 ? "+" : "");
        text += digitRun(length(), random() % 2);
        if (random() % 2) text += "." + digitRun(length(), random() % 2);
        // Midpoints between neighbouring doubles, written out exactly (ties),
        // then with 1000 zeros after them, then with a 1 after those zeros.
        if (n % 40 == 0) {
            // A double from the subnormal range upward; its halfway point to the next double is
            // formed in long double.
            const double x = std::ldexp(1.0 + static_cast<double>(random() % 1000000) / 1e6,
                                        -1074 + static_cast<int>(random() % 2096));
            const long double mid =
                (static_cast<long double>(x) + std::nextafter(x, HUGE_VAL)) / 2;
            char exact[1400];
            std::snprintf(exact, sizeof exact, "%.1200Le", mid);
            text = exact;
            const std::size_t e = text.find('e');
            std::string mantissa = text.substr(0, e);
            while (mantissa.back() == '0') mantissa.pop_back();
            const int variant = static_cast<int>(random() % 3);
            if (variant > 0) mantissa += std::string(1000, '0');
            if (variant > 1) mantissa += '1';
            text = mantissa + text.substr(e);
        } else if (random() % 3 == 0) {
            text += exponents[random() % 14];
        }
        text += after[random() % 7];
        char* strtodEnd = nullptr;
        const double expected = strtod_l(text.c_str(), &strtodEnd, cLocale);
        const std::size_t expectedEnd = static_cast<std::size_t>(strtodEnd - text.c_str());

        krv::MatrixNumberScanner scanner;
        const char* p = text.data();
        const char* const end = p + text.size();
        // stop is reset to end whenever a piece is used up without finishing, so a number ending
        // at the text end is measured there.
        const char* stop = end;
        while (p != end) {
            const char* pieceEnd = p + std::min<std::size_t>(end - p, 1 + random() % 300);
            stop = scanner.feed(p, pieceEnd);
            if (scanner.done()) break;
            p = pieceEnd;
            stop = end;
        }
        // Text ran out mid-number; finish settles it, since no more bytes come.
        if (!scanner.done()) scanner.finish();
        ASSERT_TRUE(scanner.done()) << text;
        const krv::MatrixNumber got = scanner.result();
        if (expectedEnd == 0) {
            EXPECT_FALSE(got.ok) << text;
            continue;
        }
        ASSERT_TRUE(got.ok) << text;
        // memcmp compares bits, so the sign of zero and the last bit of rounding count.
        EXPECT_EQ(std::memcmp(&got.value, &expected, sizeof expected), 0)
            << text << " read " << got.value << " strtod " << expected;
        // Here the stop position is not compared; the character at strtod's end must be the e or E
        // instead.
        if (scanner.endsAtLetter()) {
            ASSERT_LT(expectedEnd, text.size()) << text;
            EXPECT_TRUE(text[expectedEnd] == 'e' || text[expectedEnd] == 'E') << text;
        } else {
            EXPECT_EQ(static_cast<std::size_t>(stop - text.data()), expectedEnd) << text;
        }
        // In one piece, the reader of a buffer agrees.
        const krv::MatrixNumber whole = krv::readMatrixNumber(text.data(), end);
        // Only texts with a number reach here, so the one-piece reader must succeed too.
        ASSERT_TRUE(whole.ok) << text;
        EXPECT_EQ(std::memcmp(&whole.value, &expected, sizeof expected), 0) << text;
    }
    freelocale(cLocale);
}

TEST(MatrixNumber, ScannerFindsNoNumberWhereNoneStarts) {
    // Signs, points, words and an exponent without mantissa digits start no number.
    for (const char* text : {"x", "-", "+", ".", "-.", "+.e1", ".e5", "inf", "nan", "-x", "e5"}) {
        krv::MatrixNumberScanner scanner;
        const char* end = text + std::strlen(text);
        scanner.feed(text, end);
        if (!scanner.done()) scanner.finish();
        EXPECT_FALSE(scanner.result().ok) << text;
    }
}

}  // namespace
