// Breaking member lists into display lines.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report_support.h"

namespace {

struct WrapCase {
    const char* name;
    wxString list;
    int width;
    std::vector<wxString> lines;
};

const wxString kLong = "1234567890123456789012345";  // 49.04 mm on its own

std::vector<WrapCase> Cases() {
    return {
        {"100..120 at 48", NumberList(100, 120, true), 48,
         {NumberList(100, 107, true), NumberList(108, 114, true), NumberList(115, 120, false)}},
        {"100..120 at 40", NumberList(100, 120, true), 40,
         {NumberList(100, 105, true), NumberList(106, 111, true), NumberList(112, 117, true),
          NumberList(118, 120, false)}},
        {"two digits at 48", NumberList(10, 43, true), 48,
         {NumberList(10, 21, true), NumberList(22, 32, true), NumberList(33, 43, false)}},
        {"four digits at 48", NumberList(1000, 1016, true), 48,
         {NumberList(1000, 1005, true), NumberList(1006, 1010, true),
          NumberList(1011, 1015, true), NumberList(1016, 1016, false)}},
        {"within the limit", "1,2 ,  3,", 48, {"1, 2, 3"}},
        {"single token", "42", 48, {"42"}},
        {"single token with its comma", "42,", 40, {"42"}},
        {"empty", "", 48, {""}},
        {"blank", "   ", 40, {""}},
        {"first token too wide", kLong + ",", 48, {"", kLong}},
        {"a too wide token stands alone", kLong + ", 7", 48, {"", kLong + ",", "7"}},
    };
}

TEST(MemberWrapping, BreaksListsIntoDisplayLines) {
    for (const WrapCase& c : Cases()) {
        RecordingReport report;
        report.SetFont("Arial", "", 10);
        wxArrayString lines;
        const int n = report.getArrayString(&lines, c.list, c.width);
        EXPECT_EQ(n, static_cast<int>(c.lines.size())) << c.name;
        std::vector<wxString> got(lines.begin(), lines.end());
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

TEST(MemberWrapping, AppendsToTheGivenArray) {
    RecordingReport report;
    report.SetFont("Arial", "", 10);
    wxArrayString lines;
    lines.Add("kept");
    EXPECT_EQ(report.getArrayString(&lines, NumberList(100, 120, true), 48), 4);
    EXPECT_EQ(lines[0], "kept");
}

// The break comes only when the measure exceeds the limit. A font size is
// sought at which eight three-digit numbers measure exactly 48 mm.
TEST(MemberWrapping, MeasureEqualToTheLimitStillFits) {
    RecordingReport report;
    const wxString digits = "100101102103104105106107";
    double size = 10;
    report.SetFont("Arial", "", size);
    size *= 48 / report.GetStringWidth(digits);
    for (int step = 0; step < 1000; ++step) {
        report.SetFont("Arial", "", size);
        const double w = report.GetStringWidth(digits);
        if (w == 48) break;
        size = std::nextafter(size, w < 48 ? 100.0 : 0.0);
    }
    ASSERT_EQ(report.GetStringWidth(digits), 48.0);

    wxArrayString lines;
    EXPECT_EQ(report.getArrayString(&lines, NumberList(100, 107, false), 48), 1);
    wxArrayString more;
    EXPECT_EQ(report.getArrayString(&more, NumberList(100, 107, false) + ", 1", 48), 2);
    EXPECT_EQ(more[0], NumberList(100, 107, true));
}

}  // namespace
