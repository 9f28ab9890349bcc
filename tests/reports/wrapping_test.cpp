// Breaking member lists into display lines.
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "reports/oracle/wrap_literal.h"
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

// Member lists of every shape: numbers of one to five digits, tokens wider
// than any measure, empty pieces, blanks and tabs around and inside tokens,
// leading and trailing commas, letters that print as "?".
wxString GeneratedList(std::mt19937& random) {
    static const char* const pieces[] = {"7", "42", "316", "4999", "12345",
                                         "123456789012345678901234567890", "", " ", "\t",
                                         " 8 ", "1 2", "  ", "x\u00FC", "\u4E2D"};
    const int count = std::uniform_int_distribution<int>(0, 400)(random);
    const bool longTokens = random() % 4 == 0, odd = random() % 2 == 0;
    wxString list = random() % 8 == 0 ? "," : "";
    for (int i = 0; i < count; ++i) {
        size_t kind = random() % (odd ? 14 : 4);
        if (kind == 5 && !longTokens) kind = 2;
        if (i > 0) list += random() % 6 == 0 ? " ," : ", ";
        list += wxString::FromUTF8(pieces[kind]);
    }
    if (random() % 3 == 0) list += ", ";
    return list;
}

// Bytes of a line for a list: its UTF-8, or with a byte that is not UTF-8
// (the whole line then reads as Latin-1), or with a NUL byte.
std::string LineBytes(const wxString& list, int kind) {
    std::string bytes(list.utf8_str());
    if (kind == 1) bytes.insert(bytes.size() / 2, "\xFC, \xE9 8");
    if (kind == 2) bytes.insert(bytes.size() / 2, std::string("4\0 2, ", 6));
    return bytes;
}

// The linear wrapping gives the literal form's lines, list for list, on a
// text and on the bytes of a line, whose lines convert as the line would.
TEST(MemberWrapping, AgreesWithTheLiteralFormOnGeneratedLists) {
    std::mt19937 random(22);
    const int widths[] = {1, 5, 17, 40, 48, 120};
    RecordingReport report;
    report.SetFont("Arial", "", 10);
    for (int n = 0; n < 600; ++n) {
        const wxString list = GeneratedList(random);
        const int width = widths[n % 6];
        wxArrayString lines;
        lines.Add("kept");
        const int count = report.getArrayString(&lines, list, width);
        const std::vector<wxString> expected = wrap_literal::lines(report, list, width);
        ASSERT_EQ(count, static_cast<int>(expected.size() + 1)) << list.utf8_string();
        ASSERT_EQ(std::vector<wxString>(lines.begin() + 1, lines.end()), expected)
            << width << ": " << list.utf8_string();

        const std::string bytes = LineBytes(list, n % 3);
        wxArrayString fromBytes;
        report.getArrayStringOfLine(&fromBytes, bytes, width);
        ASSERT_EQ(std::vector<wxString>(fromBytes.begin(), fromBytes.end()),
                  wrap_literal::lines(report, lineText(bytes), width))
            << width << ": " << bytes;
    }
}

// The member cells of both tables, with their lowered measures and cuts,
// are those of the literal form.
TEST(MemberWrapping, TablesShowTheLiteralFormsLines) {
    std::mt19937 random(2022);
    std::vector<std::string> lists;  // the bytes of a member line, without its ", "
    for (int n = 0; n < 150; ++n) lists.push_back(LineBytes(GeneratedList(random), n % 3));
    lists.push_back(std::string(NumberList(1, 2000, true).utf8_str()));
    lists.push_back(std::string(3000, ','));
    // Forty lines that fit, then a token too wide for the column: only the
    // forty count.
    lists.push_back(std::string(NumberList(100, 339, false).utf8_str()) +
                    ", 123456789012345678901234567890, 7");

    std::vector<std::array<wxString, 3>> rows;
    std::string sc = ExperimentHeader("Sequential Clustering", "[Results]");
    for (const std::string& list : lists) {
        rows.push_back({"1", "2", lineText(list) + ", "});
        sc += "1: Size=2, T_ferro=0.04\n" + list + ", \n";
    }

    RecordingReport spmc;
    spmc.WriteResultTable(static_cast<int>(rows.size()),
                          reinterpret_cast<const wxString(*)[3]>(rows.data()), "0.5", "/x/e.txt");
    const krvtest::ScratchDir scratch;
    wxString path = WriteTextFile(Folder(scratch), "sc.txt", sc);
    RecordingReport tree;
    tree.WriteResultTableFromFile(krv::FilePath::fromText(path));

    const struct {
        const char* name;
        const RecordingReport& report;
        size_t firstRow;
        int values;
        std::vector<wxString> (*literal)(const PdfDocument&, const wxString&);
    } tables[] = {{"SPMC", spmc, 5, 2, wrap_literal::spmcMembers},
                  {"SC", tree, 7, 5, wrap_literal::scMembers}};
    for (const auto& table : tables) {
        size_t i = table.firstRow;
        for (const std::string& list : lists) {
            i += table.values;
            std::vector<wxString> shown;
            do {
                ASSERT_LT(i, table.report.cells.size()) << table.name;
                shown.push_back(table.report.cells[i].text);
            } while (table.report.cells[i++].ln != PDF_NEXT_LINE);
            ASSERT_EQ(shown, table.literal(table.report, lineText(list + ", ")))
                << table.name << ": " << list;
        }
    }
}

}  // namespace
