// Layout of both result tables through the positions of the placed cells.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "report_support.h"
#include "sc_lines.h"

namespace {

namespace fs = std::filesystem;

// White and blue alternate as row fills, starting with white; the caption colour fills header
// cells, whose text is white.
const PdfColour kWhite{255, 255, 255}, kBlue{188, 207, 230}, kCaption{78, 123, 190};

// The cells of the table rows: everything after the header row, up to any footnote.
struct Row {
    // values holds a row's fixed number of leading cells, members its one or more member lines.
    std::vector<PdfCellRecord> values, members;
};

// A row is valueCount cells, then member lines up to the one ending with PDF_NEXT_LINE; splitting
// stops at the first unfilled cell, such as a footnote, or at the end of the cells.
std::vector<Row> SplitRows(const std::vector<PdfCellRecord>& cells, size_t first, int valueCount) {
    std::vector<Row> rows;
    size_t i = first;
    while (i < cells.size() && cells[i].fill) {
        Row row;
        for (int v = 0; v < valueCount; ++v) row.values.push_back(cells[i++]);
        do {
            row.members.push_back(cells[i]);
        } while (cells[i++].ln != PDF_NEXT_LINE);
        rows.push_back(row);
    }
    return rows;
}

// Every cell of the row as one framed block of n lines at (x, y) on the page.
void ExpectRowBlock(const Row& row, int page, double y, size_t n, double valueWidth,
                    double membersWidth, const PdfColour& fill, const char* what) {
    SCOPED_TRACE(what);
    // Tables start 25 mm from the left edge; value cells sit side by side, then the member column
    // follows.
    double x = 25;
    for (const PdfCellRecord& v : row.values) {
        EXPECT_EQ(v.page, page);
        EXPECT_EQ(v.x, x);
        EXPECT_EQ(v.y, y);
        EXPECT_EQ(v.w, valueWidth);
        // Value cells span the whole block at 6 mm per member line, e.g. 18 mm for three lines.
        EXPECT_EQ(v.h, 6.0 * n);
        EXPECT_EQ(v.border, PDF_BORDER_FRAME);
        EXPECT_EQ(v.align, PDF_ALIGN_CENTER);
        EXPECT_EQ(v.ln, PDF_NEXT_RIGHT);
        EXPECT_EQ(v.fillColour, fill);
        x += valueWidth;
    }
    ASSERT_EQ(row.members.size(), n);
    for (size_t i = 0; i < n; ++i) {
        const PdfCellRecord& m = row.members[i];
        // A lone line gets border 15; of several lines the first gets 7, the last 11 and those
        // between 3, so together they form one frame.
        const int border = n == 1 ? 15 : (i == 0 ? 7 : (i + 1 == n ? 11 : 3));
        // Each line but the last moves below, so the next starts under it in the same column; the
        // last ends the table row.
        const int ln = i + 1 == n ? PDF_NEXT_LINE : PDF_NEXT_BELOW;
        EXPECT_EQ(m.page, page);
        EXPECT_EQ(m.x, x);
        EXPECT_EQ(m.y, y + 6.0 * i);
        EXPECT_EQ(m.w, membersWidth);
        EXPECT_EQ(m.h, 6);
        EXPECT_EQ(m.border, border) << "line " << i;
        EXPECT_EQ(m.ln, ln) << "line " << i;
        EXPECT_EQ(m.align, PDF_ALIGN_LEFT);
        EXPECT_TRUE(m.fill);
        EXPECT_EQ(m.fillColour, fill);
        EXPECT_EQ(m.fontStyle, "");
        EXPECT_EQ(m.fontSize, 10);
    }
}

void ExpectHeaderRow(const std::vector<PdfCellRecord>& cells, size_t first, double y,
                     const std::vector<wxString>& captions, const std::vector<double>& widths) {
    for (size_t i = 0; i < captions.size(); ++i) {
        const PdfCellRecord& c = cells.at(first + i);
        EXPECT_EQ(c.text, captions[i]);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.w, widths[i]);
        EXPECT_EQ(c.h, 6);
        EXPECT_EQ(c.border, PDF_BORDER_FRAME);
        EXPECT_EQ(c.align, PDF_ALIGN_CENTER);
        EXPECT_EQ(c.ln, i + 1 == captions.size() ? PDF_NEXT_LINE : PDF_NEXT_RIGHT);
        EXPECT_TRUE(c.fill);
        EXPECT_EQ(c.fillColour, kCaption);
        EXPECT_EQ(c.textColour, kWhite);
        EXPECT_EQ(c.fontStyle, "B");
        EXPECT_EQ(c.fontSize, 11);
    }
}

TEST(SpmcResultTable, RowsUnderTheParameterTable) {
    const krvtest::ScratchDir scratch;
    wxString path = FixtureCopy(scratch, "spmc_experiment.txt");
    // Members as a caller passes them, with a trailing ", "; 100 to 120 is 21 numbers, which wrap
    // to lines of 8, 7 and 6.
    const wxString rows[][3] = {{"1", "3", "1, 2, 5, "},
                                {"2", "21", NumberList(100, 120, false) + ", "},
                                {"3", "0", "  "}};
    RecordingReport report;
    report.WriteMyTitle("Superparamagnetic Clustering");
    report.WriteParameterTable(krv::FilePath::fromText(path));
    // The parameter table's height depends on how many lines the paths take.
    const double top = report.GetY();
    // Cells before this index belong to the title and the parameter table.
    const size_t first = report.cells.size();
    report.WriteResultTable(3, rows, "0.050000", "/x/eval.txt");

    const std::vector<PdfCellRecord>& cells = report.cells;
    EXPECT_EQ(cells[first].text, "Results:");
    EXPECT_EQ(cells[first].y, top);
    EXPECT_EQ(cells[first].fontStyle, "BU");
    EXPECT_EQ(cells[first + 1].text, "T = 0.050000");
    EXPECT_EQ(cells[first + 1].y, top + 6);
    EXPECT_EQ(cells[first + 1].fontStyle, "");
    EXPECT_EQ(cells[first + 1].textColour, (PdfColour{0, 0, 0}));
    // Caption at top, temperature 6 mm below, header 6 mm further: each takes one 6 mm line.
    ExpectHeaderRow(cells, first + 2, top + 12, {"Cluster number", "Cluster size", "Members (Points Nr)"},
                    {40, 40, 80});

    // Five cells precede the rows (caption, temperature, three captions); each SPMC row has two
    // value cells.
    const std::vector<Row> table = SplitRows(cells, first + 5, 2);
    ASSERT_EQ(table.size(), 3u);
    // Each row starts below the lines of the one above: top + 18, + 6 for one line gives top + 24,
    // + 18 for three gives top + 42.
    ExpectRowBlock(table[0], 1, top + 18, 1, 40, 80, kWhite, "one line");
    ExpectRowBlock(table[1], 1, top + 24, 3, 40, 80, kBlue, "three lines");
    ExpectRowBlock(table[2], 1, top + 42, 1, 40, 80, kWhite, "blank members");
    EXPECT_EQ(table[0].values[0].text, "1");
    EXPECT_EQ(table[0].values[1].text, "3");
    // The given text's trailing comma and space are not shown.
    EXPECT_EQ(table[0].members[0].text, "1, 2, 5");
    EXPECT_EQ(table[1].members[2].text, NumberList(115, 120, false));
    EXPECT_EQ(table[2].members[0].text, "");
    EXPECT_EQ(rows[0][2], "1, 2, 5, ");  // the caller's texts stay as they were

    // Five header cells, then each row's two values and its 1, 3 and 1 member lines.
    EXPECT_EQ(cells.size(), first + 5 + 2 + 1 + 2 + 3 + 2 + 1);  // no footnote
    // The cursor ends below the last row (top + 42 + 6) and back at the left edge.
    EXPECT_EQ(report.GetY(), top + 48);
    EXPECT_EQ(report.GetX(), 25);
}

// Eight numbers on the first display line and seven on every further one:
// 148 numbers make 21 lines, 149 make 22.
TEST(SpmcResultTable, LongListsAreCutAtTwentyOneLinesWithOneFootnote) {
    // 148 numbers: 8 on the first line and 7 on each of 20 more, exactly 21 lines.
    const wxString full = NumberList(100, 247, false) + ", ";
    const wxString longer = NumberList(100, 248, false) + ", ";
    // The second and third rows need 22 lines each and so are cut.
    const wxString rows[][3] = {{"1", "148", full}, {"2", "149", longer}, {"3", "149", longer}};
    RecordingReport report;
    report.WriteMyTitle("Superparamagnetic Clustering");
    report.Ln(66);  // where a parameter table with one-line paths ends
    const size_t first = report.cells.size();
    report.WriteResultTable(3, rows, "0.050000", "/x/eval.txt");

    const std::vector<Row> table = SplitRows(report.cells, first + 5, 2);
    ASSERT_EQ(table.size(), 3u);
    // 21 lines are 126 mm high; starting at y 110 the row ends at 236.
    ExpectRowBlock(table[0], 1, 110, 21, 40, 80, kWhite, "21 lines in full");
    EXPECT_EQ(table[0].members[20].text, NumberList(241, 247, false));
    // 236 + 126 would pass the break line: the whole row goes to page 2.
    ExpectRowBlock(table[1], 2, 20, 21, 40, 80, kBlue, "cut, on a new page");
    EXPECT_EQ(table[1].members[19].text, NumberList(234, 240, true));
    EXPECT_EQ(table[1].members[20].text, "... *");
    // It starts where the 126 mm row above ends: 20 + 126 = 146.
    ExpectRowBlock(table[2], 2, 146, 21, 40, 80, kWhite, "cut again");

    // One empty line and the footnote; the empty line no longer fits on page 2.
    const std::vector<PdfCellRecord>& cells = report.cells;
    size_t footnotes = 0;
    // Both cut rows share a single footnote.
    for (const PdfCellRecord& c : cells) footnotes += c.text.StartsWith("* See ") ? 1 : 0;
    EXPECT_EQ(footnotes, 1u);
    ASSERT_GE(cells.size(), 2u);
    // The third row ends at 146 + 126 = 272, where the gap does not fit, so gap and note both open
    // page 3.
    const PdfCellRecord& gap = cells[cells.size() - 2];
    const PdfCellRecord& note = cells.back();
    EXPECT_EQ(gap.text, "");
    EXPECT_EQ(gap.border, 0);
    EXPECT_EQ(gap.page, 3);
    EXPECT_EQ(gap.y, 20);
    EXPECT_EQ(note.text, "* See /x/eval.txt for more detail.");
    EXPECT_EQ(note.y, 26);
    EXPECT_EQ(note.ln, PDF_NEXT_RIGHT);
    EXPECT_EQ(note.border, 0);
    EXPECT_FALSE(note.fill);
    EXPECT_EQ(report.PageNo(), 3);
}

TEST(SpmcResultTable, NoRowsGiveCaptionTemperatureAndHeaderOnly) {
    RecordingReport report;
    // Zero rows and no row array: without a title the caption starts at 20, and three 6 mm lines
    // end at 38.
    report.WriteResultTable(0, nullptr, "0.100000", "/x/eval.txt");
    ASSERT_EQ(report.cells.size(), 5u);
    EXPECT_EQ(report.cells[0].y, 20);
    EXPECT_EQ(report.GetY(), 38);
}

TEST(ScResultTable, ExampleTreeGivesThreeRowsInPreOrder) {
    const krvtest::ScratchDir scratch;
    const std::string lf = krvtest::readFixture("reports/sc_experiment.txt");
    std::string crlf;
    // The same file with every line ending in CR LF must give identical rows.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const wxString dir = Folder(scratch);
    for (const std::string& content : {lf, crlf}) {
        SCOPED_TRACE(content.size());
        wxString path = WriteTextFile(dir, "sc.txt", content);
        RecordingReport report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(path));
        const double top = report.GetY();
        const size_t first = report.cells.size();
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(path)), 16);

        const std::vector<PdfCellRecord>& cells = report.cells;
        EXPECT_EQ(cells[first].text, "Results:");
        EXPECT_EQ(cells[first].y, top);
        // Six captions, 20 mm each and 60 for the members, one line below the caption.
        ExpectHeaderRow(cells, first + 1, top + 6, {"Cluster", "Size", "T ferro", "T cl", "ST", "Members"},
                        {20, 20, 20, 20, 20, 60});
        // Seven cells precede the rows (caption and six header cells); each SC row has five value
        // cells.
        const std::vector<Row> table = SplitRows(cells, first + 7, 5);
        ASSERT_EQ(table.size(), 3u);
        const std::vector<std::vector<wxString>> expected = {
            {"0", "6", "0.02", "0.05", "", "-"},
            {"1", "3", "0.04", "", "0.4", "1, 2, 5"},
            {"2", "3", "0.03", "", "", "3, 4, 6"}};
        for (size_t r = 0; r < 3; ++r) {
            // One line per row, so row r sits 6r mm below the first; fills alternate starting with
            // white.
            ExpectRowBlock(table[r], 1, top + 12 + 6.0 * r, 1, 20, 60, r % 2 ? kBlue : kWhite, "row");
            std::vector<wxString> got;
            for (const PdfCellRecord& v : table[r].values) got.push_back(v.text);
            got.push_back(table[r].members[0].text);
            EXPECT_EQ(got, expected[r]) << r;
        }
        // Seven header cells and six cells per row, with no footnote.
        EXPECT_EQ(cells.size(), first + 7 + 3 * 6);
        EXPECT_FALSE(report.ReadingFailure()) << report.ReadingFailure().reason();
    }
}

// Six numbers on every display line: 240 numbers make 40 lines, 241 make 41.
TEST(ScResultTable, LongMemberLinesAreCutAtFortyLines) {
    const krvtest::ScratchDir scratch;
    // Node 1 has 240 members, exactly 40 lines of six; node 2 has 241, one too many, so it is cut.
    const std::string content = ExperimentHeader("Sequential Clustering", "[Results]") +
                                "1: Size=240, T_ferro=0.04, s_T=0.4\n" +
                                (NumberList(100, 339, false) + ", \n").ToStdString() +
                                "2: Size=241, T_ferro=0.03\n" +
                                (NumberList(100, 340, false) + ", \n").ToStdString();
    wxString path = WriteTextFile(Folder(scratch), "sc.txt", content);
    RecordingReport report;
    EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(path)), 16);
    const std::vector<Row> table = SplitRows(report.cells, 7, 5);
    ASSERT_EQ(table.size(), 2u);
    // With no title or parameter table the caption is at 20, the header at 26 and the first row at
    // 32; its 40 lines reach 272.
    ExpectRowBlock(table[0], 1, 32, 40, 20, 60, kWhite, "40 lines in full");
    EXPECT_EQ(table[0].members[39].text, NumberList(334, 339, false));
    // The second row does not fit below, so it starts page 2 at 20.
    ExpectRowBlock(table[1], 2, 20, 40, 20, 60, kBlue, "cut, on a new page");
    EXPECT_EQ(table[1].members[38].text, NumberList(328, 333, true));
    EXPECT_EQ(table[1].members[39].text, "...");
    // Each row is five values and forty member cells.
    EXPECT_EQ(report.cells.size(), 7u + 45 + 45);  // no footnote
    EXPECT_EQ(report.PageNo(), 2);
}

// Point numbers of one or two digits print twice as wide as the measure
// counts them: every member line must still stay inside its 60 mm column,
// and together the lines show the members in order.
TEST(ScResultTable, MemberLinesStayInsideTheirColumn) {
    const krvtest::ScratchDir scratch;
    const struct {
        int from, to;
        bool cut;  // at forty lines
    } lists[] = {{1, 9, false},   {1, 99, false},   {10, 99, false},
                 {1, 400, true},  {100, 339, false}, {1000, 1300, true}};
    const wxString dir = Folder(scratch);
    for (const auto& list : lists) {
        SCOPED_TRACE(list.from);
        const wxString members = NumberList(list.from, list.to, false);
        const std::string content = ExperimentHeader("Sequential Clustering", "[Results]") +
                                    "0: Size=1, T_ferro=0.04\n" + (members + ", \n").ToStdString();
        wxString path = WriteTextFile(dir, "sc.txt", content);
        RecordingReport report;
        report.WriteResultTableFromFile(krv::FilePath::fromText(path));
        const std::vector<Row> table = SplitRows(report.cells, 7, 5);
        ASSERT_EQ(table.size(), 1u);
        // A line may use the column width less the cell margin on both sides.
        const double room = 60 - 2 * report.GetCellMargin();
        wxString shown;
        for (const PdfCellRecord& line : table[0].members) {
            EXPECT_LE(report.GetStringWidth(line.text), room) << line.text.utf8_string();
            // Joining lines with one space restores the list, since every line but the last keeps
            // its comma: "1," and "2, 3" give "1, 2, 3".
            if (line.text != "...") shown += (shown.empty() ? "" : " ") + line.text;
        }
        const size_t n = table[0].members.size();
        if (!list.cut) {
            EXPECT_EQ(shown, members);
        } else {
            ASSERT_EQ(n, 40u);
            EXPECT_EQ(table[0].members[39].text, "...");
            // A cut list shows a leading part of the members that ends at a whole number.
            EXPECT_TRUE(members.StartsWith(shown + " ")) << shown.utf8_string();
        }
    }
}

// Which lines become rows, and their texts; these convert as the whole line
// would: as UTF-8 where the line is UTF-8, else byte for byte as Latin-1.
TEST(ScResultTable, WhichLinesBecomeRows) {
    // The UTF-8 line and the line with the lone Latin-1 byte 0xE9 must both convert to this é.
    const wxString e = wxString::FromUTF8("\xC3\xA9");
    const struct {
        const char* name;
        std::string results;
        std::vector<std::vector<wxString>> rows;
    } cases[] = {
        {"lines",
         "0: Size=4, T_ferro=0.02, T_cl=0.05\n"
         "no colon here\n"
         "1: Size=2, T_ferro=0.04, s_T=inf\n"
         "12: Size=1, T_ferro=0.01\n"
         "2: Size=2, T_ferro=0.03\n",
         {{"0", "4", "0.02", "0.05", "", "-"},
          {"1", "2", "0.04", "", "inf", "12: Size=1, T_ferro=0.01"},
          {"2", "2", "0.03", "", "", ""}}},  // a leaf on the last line has no members
        {"texts",
         "1\xC3\xA9: Size=2\xC3\xA9, T_ferro=0.04, s_T=\xC3\xA9\n1, \xC3\xA9, \n"
         "2\xE9: Size=2\xE9, T_ferro=0.03, s_T=\xE9\n2, \xE9, \n",
         {{"1" + e, "2" + e, "0.04", "", e, "1, " + e}, {"2" + e, "2" + e, "0.03", "", e, "2, " + e}}},
    };
    const std::string header =
        "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\nC:\\data\\m.txt\n"
        "Sequential Clustering\n[Results]\n";
    const krvtest::ScratchDir scratch;
    // In the lines case a line without a node number is taken as the member line of the node
    // before it, and so is the node-like line "12: ..." right after node 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxString path = WriteTextFile(Folder(scratch), "sc.txt", header + c.results);
        RecordingReport report;
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(path)), 16);
        const std::vector<Row> table = SplitRows(report.cells, 7, 5);
        ASSERT_EQ(table.size(), c.rows.size());
        for (size_t r = 0; r < table.size(); ++r) {
            std::vector<wxString> got;
            for (const PdfCellRecord& v : table[r].values) got.push_back(v.text);
            // Every row here has a single member line.
            ASSERT_EQ(table[r].members.size(), 1u);
            got.push_back(table[r].members[0].text);
            EXPECT_EQ(got, c.rows[r]) << r;
        }
    }
}

TEST(ScResultTable, WithoutResultsOnlyTheHeaderRow) {
    const krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    wxString spmc = FixtureCopy(scratch, "spmc_experiment.txt");
    wxString missing = dir + "/absent.txt";
    // An empty path cannot be opened either and reports the same failure as a missing file.
    wxString empty;
    const krv::Failure noResults{krv::FailureKind::Malformed, 0, "no \"[Results]\" line"},
        cannotOpen{krv::FailureKind::CannotOpen, ENOENT, ""};
    const std::pair<wxString*, krv::Failure> cases[] = {
        {&spmc, noResults}, {&missing, cannotOpen}, {&empty, cannotOpen}};
    for (const auto& [path, reading] : cases) {
        RecordingReport report;
        // 0 comes back when no rows are read, yet the caption and six header cells are still
        // placed, ending at 20 + 12 = 32.
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(*path)), 0) << *path;
        EXPECT_EQ(report.cells.size(), 7u) << *path;
        EXPECT_EQ(report.GetY(), 32) << *path;
        // Such a table shows nothing of the results: its caller saves no report.
        EXPECT_EQ(report.ReadingFailure(), reading) << *path;
    }
}

// The table has as many rows as the tree window reads at most, and reading
// ends there: a results mark after them is not seen. No more is said: the
// tree window has said it.
TEST(ScResultTable, AtMostTheTreesNodeRows) {
    const krvtest::ScratchDir scratch;
    std::string content = ExperimentHeader("Sequential Clustering", "[Results]");
    // 300 nodes more than the tree reads, each followed by a two-member line.
    for (int i = 1; i <= krv::maxTreeNodes + 300; ++i)
        content += std::to_string(i) + ": Size=2, T_ferro=0.04\n1, 2, \n";
    // A second results mark beyond the limit, which reading must not reach.
    content += "[Results]\n";
    wxString path = WriteTextFile(Folder(scratch), "sc.txt", content);
    LogCapture log;
    RecordingReport report;
    EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(path)), 16);
    const std::vector<Row> table = SplitRows(report.cells, 7, 5);
    ASSERT_EQ(table.size(), size_t(krv::maxTreeNodes));
    EXPECT_EQ(table.back().values[0].text, wxString::Format("%d", krv::maxTreeNodes));
    // Seven header cells and six per row.
    EXPECT_EQ(report.cells.size(), 7 + 6 * size_t(krv::maxTreeNodes));
    // No error is logged for the rows left out.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(report.ReadingFailure()) << "as many rows as the tree window shows";
}

// A file larger than the tree window reads gives no rows either; one of
// exactly that size gives its rows. Both are mostly holes, before the text.
TEST(ScResultTable, NoRowsFromAFileLargerThanTheTreeReads) {
    const krvtest::ScratchDir scratch;
    // The leading newline adds one line before the header, so the results mark sits one line later
    // than in the other files.
    const std::string text = "\n" + ExperimentHeader("Sequential Clustering", "[Results]") +
                             "0: Size=2, T_ferro=0.04\n1, 2, \n";
    const wxString dir = Folder(scratch);
    for (const long long extra : {0LL, 1LL}) {
        SCOPED_TRACE(extra);
        wxString path = WriteTextFile(dir, "sc.txt", "");
        const std::string name(path.fn_str());
        // Extending the empty file leaves a hole, so it reaches the limit without writing it; the
        // appended text makes it exactly maxTreeFileBytes plus extra.
        ASSERT_EQ(truncate(name.c_str(), off_t(krv::maxTreeFileBytes + extra) - off_t(text.size())), 0);
        std::ofstream(name, std::ios::binary | std::ios::app) << text;
        ASSERT_EQ(fs::file_size(name), std::uintmax_t(krv::maxTreeFileBytes + extra));
        RecordingReport report;
        // At exactly the limit the file is read and 17 comes back, one more than the 16 of files
        // whose header starts the text; one byte more gives 0 and no rows.
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(path)), extra == 0 ? 17 : 0);
        EXPECT_EQ(SplitRows(report.cells, 7, 5).size(), extra == 0 ? 1u : 0u);
        const krv::Failure tooLarge{krv::FailureKind::TooLarge, 0, "larger than 256 MB"};
        EXPECT_EQ(report.ReadingFailure(), extra == 0 ? krv::Failure() : tooLarge);
    }
}

}  // namespace
