// The PDF layer on its own: text encoding, metrics and the position rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PdfDocument.h"
#include "WinAnsi.h"
#include "report_support.h"

namespace {

TEST(PdfLayer, TextIsWrittenInWinAnsi) {
    struct Case {
        wxString text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"plain (ASCII) 0.5", "plain (ASCII) 0.5"},
        {wxString::FromUTF8("M\xC3\xBCller \xC3\x9F \xC3\xBF \xC2\xA0"), "M\xFCller \xDF \xFF \xA0"},
        {wxString::FromUTF8("\xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9C\xC5\x93\xE2\x80\x9D"),
         "\x80 \x96 \x93\x9C\x94"},
        {wxString::FromUTF8("\xCE\xA9 \xE4\xB8\xAD \xC2\x81 \xF0\x9F\x98\x80"), "? ? ? ?"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToWinAnsi(c.text), c.bytes) << c.bytes;
}

TEST(PdfLayer, StringWidthsUseTheCoreFontMetrics) {
    PdfDocument doc;
    doc.AddPage();
    ASSERT_TRUE(doc.SetFont("Arial", "", 10));
    EXPECT_NEAR(doc.GetStringWidth("0"), 1.961444, 1e-6);
    EXPECT_NEAR(doc.GetStringWidth(","), 0.980722, 1e-6);
    EXPECT_NEAR(doc.GetStringWidth("100, 101"), 6 * 1.961444 + 0.980722 + 0.980722, 1e-5);  // blank = comma
    const double regular = doc.GetStringWidth("iii");
    doc.SetFont("arial", "bu", 10);
    EXPECT_GT(doc.GetStringWidth("iii"), regular);  // Helvetica-Bold
    EXPECT_FALSE(doc.SetFont("Times", "", 10));
    EXPECT_GT(doc.GetStringWidth("iii"), regular);  // the font stays
}

// The library measures at most 65,535 bytes at a time; longer texts are
// measured in pieces, and their width is that of the whole.
TEST(PdfLayer, TextsOfAnyLengthAreMeasuredWhole) {
    LogCapture log;
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Arial", "", 10);
    const wxString digits(wxUniChar('0'), 70000);
    EXPECT_EQ(doc.GetStringUnits(digits), 70000u * 556);
    EXPECT_EQ(doc.GetStringWidth(digits), doc.UnitsToWidth(70000u * 556));
    EXPECT_EQ(doc.GetStringUnits(digits + ","), 70000u * 556 + 278);
    // Five digits take 9.81 mm, six 11.77 mm; a character wider than the width
    // still counts, the text's end bounds the count.
    EXPECT_EQ(doc.FittingLength(digits, 0, 10), 5u);
    EXPECT_EQ(doc.FittingLength(digits, 0, 0.5), 1u);
    EXPECT_EQ(doc.FittingLength(digits, 69998, 1000), 2u);
    EXPECT_EQ(doc.FittingLength(digits, 70000, 1000), 0u);
    EXPECT_FALSE(doc.TakeFailure());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front().utf8_string();
}

// A failure of the library is kept in words, naming what failed, and told
// by nobody: the caller says it.
TEST(PdfLayer, FailuresNameWhatFailed) {
    LogCapture log;
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Arial", "", 700);  // beyond the library's 600 pt
    doc.Cell(30, 6, "x");
    const krv::Failure first = doc.TakeFailure();
    EXPECT_EQ(first.kind, krv::FailureKind::WriteFailed);
    EXPECT_EQ(first.detail, "The PDF document could not draw a cell: the font size is out of range.");
    EXPECT_FALSE(doc.TakeFailure());  // taken once
    doc.Cell(30, 6, "y");
    EXPECT_EQ(doc.TakeFailure(), first);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front().utf8_string();
}

TEST(PdfLayer, CellsAdvanceThePositionAndBreakPages) {
    PdfDocument doc;
    doc.SetMargins(25, 20, 20);
    doc.AddPage();
    EXPECT_EQ(doc.GetX(), 25);
    EXPECT_EQ(doc.GetY(), 20);
    doc.Cell(30, 6, "right", 15, PDF_NEXT_RIGHT);
    EXPECT_EQ(doc.GetX(), 55);
    EXPECT_EQ(doc.GetY(), 20);
    doc.Cell(30, 8, "below", 1, PDF_NEXT_BELOW);
    EXPECT_EQ(doc.GetX(), 55);
    EXPECT_EQ(doc.GetY(), 28);
    doc.Cell(30, 5, "line", 0, PDF_NEXT_LINE);
    EXPECT_EQ(doc.GetX(), 25);
    EXPECT_EQ(doc.GetY(), 33);
    doc.Ln(-1);
    EXPECT_EQ(doc.GetY(), 38);
    doc.Ln(238);
    EXPECT_EQ(doc.GetY(), 276);

    std::vector<PdfCellRecord> cells;
    doc.SetCellObserver([&](const PdfCellRecord& c) { cells.push_back(c); });
    doc.SetTextColor(0, 0, 255);
    doc.SetFillColor(1, 2, 3);
    doc.Cell(15, 0.99, "fits", 0, PDF_NEXT_RIGHT);  // ends at 276.99
    doc.Cell(15, 6, "too low", 0, PDF_NEXT_RIGHT, PDF_ALIGN_LEFT, true);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].page, 1);
    EXPECT_EQ(cells[0].y, 276);
    EXPECT_EQ(cells[1].page, 2);
    EXPECT_EQ(cells[1].x, 40);
    EXPECT_EQ(cells[1].y, 20);
    EXPECT_EQ(cells[1].textColour, (PdfColour{0, 0, 255}));
    EXPECT_EQ(cells[1].fillColour, (PdfColour{1, 2, 3}));
    EXPECT_EQ(doc.PageNo(), 2);
    EXPECT_EQ(doc.GetX(), 55);
}

}  // namespace
