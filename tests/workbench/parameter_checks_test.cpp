// The parameter checks that Save, Start and the headless driver share,
// without a window: every real field refuses what is no finite decimal
// number, whichever way infinity or not-a-number is written, and hexadecimal
// forms as the matrix check does.
#include "parameter_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const krv::ParameterTexts kDefaults = {"5", "15", "4", "10", "200", "0.7", "0", "1", "110", "0.001", "5"};
// The real fields: threshold, T_min, T_max, Delta T_min, tolerance.
const int kReals[] = {5, 6, 7, 9, 10};

std::string label(int field) { return krv::parameterLabels[field]; }

TEST(ParameterChecks, EveryRealFieldRefusesWhatIsNoFiniteNumber) {
    const char* const nonFinite[] = {"nan", "-nan", "+nan", "NaN", "nan(1)", " nan", "inf", "-inf",
                                     "+inf", "INF", "infinity", "-Infinity", "\tinf"};
    for (const krv::Method method : {krv::Method::Spmc, krv::Method::Sc}) {
        for (const int field : kReals) {
            for (const char* text : nonFinite) {
                SCOPED_TRACE(label(field) + " '" + text + "'");
                krv::ParameterTexts texts = kDefaults;
                texts[field] = text;
                EXPECT_EQ(krv::numberLines(texts, method),
                          "Value '" + label(field) + "' should be a finite number. \n");
            }
        }
    }
}

// Not a number at all: the float line, and the range line where the value
// of its leading 0 lies outside the field's range.
TEST(ParameterChecks, EveryRealFieldRefusesHexadecimalForms) {
    const char* const hexadecimal[] = {"0x1p-1", "-0x1P3", "0X10", " 0x0", "0x", "+0xA.8p0"};
    for (const int field : kReals) {
        const bool zeroInRange = field != 7 && field != 9;  // T_max and Delta T_min: above 0
        for (const char* text : hexadecimal) {
            SCOPED_TRACE(label(field) + " '" + text + "'");
            krv::ParameterTexts texts = kDefaults;
            texts[field] = text;
            EXPECT_EQ(krv::numberLines(texts, krv::Method::Sc),
                      "Please enter a float number '" + label(field) + "'.\n" +
                          (zeroInRange ? "" : "Value '" + label(field) + "' should be greater than 0. \n"));
            EXPECT_EQ(krv::runParameters(texts).tmax, field == 7 ? 0.0 : 1.0);
        }
    }
}

// What passes still passes: decimals with exponents, blanks before them.
TEST(ParameterChecks, DecimalRealsPass) {
    for (const int field : kReals) {
        for (const char* text : {"0.5", " 5e-1", "+.5", "5E-1", "0.50"}) {
            SCOPED_TRACE(label(field) + " '" + text + "'");
            krv::ParameterTexts texts = kDefaults;
            texts[field] = text;
            EXPECT_EQ(krv::numberLines(texts, krv::Method::Sc), "");
        }
    }
}

}  // namespace
