// Texts of any length in the reports: values longer than the PDF library
// takes in one piece appear whole, and long paths wrap inside the margins.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <zlib.h>

#include "report_support.h"

#include "support/run_program.h"

namespace {

// The strings that the page contents show, in their order, joined: every
// stream inflated, each string literal taken with its escapes resolved.
std::string ShownBytes(const std::string& pdf) {
    std::string shown;
    // Each match of "stream\r\n" is a candidate. The search resumes one byte further on.
    for (size_t at = pdf.find("stream\r\n"); at != std::string::npos;
         at = pdf.find("stream\r\n", at + 1)) {
        // "endstream\r\n" also contains "stream\r\n". Matches preceded by "end" are skipped.
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        // The content begins just after the 8-byte keyword and ends at the next "endstream".
        const size_t begin = at + 8, end = pdf.find("endstream", begin);
        if (end == std::string::npos) break;
        std::string content;
        // Zero-initialising the z_stream gives zlib its default allocators.
        z_stream z{};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + begin));
        z.avail_in = static_cast<uInt>(end - begin);
        char out[65536];
        int rc;
        // Inflate in 64 KiB chunks until inflate stops returning Z_OK, at stream end or on error.
        // Whatever was produced is kept.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            rc = inflate(&z, Z_NO_FLUSH);
            content.append(out, sizeof out - z.avail_out);
        } while (rc == Z_OK);
        inflateEnd(&z);
        // Only parenthesised string literals count. A literal ends at the first ')' that an escape
        // has not consumed.
        for (size_t i = 0; i < content.size(); ++i) {
            if (content[i] != '(') continue;
            for (++i; i < content.size() && content[i] != ')'; ++i) {
                if (content[i] != '\\') {
                    shown += content[i];
                } else if (i + 3 < content.size() && content[i + 1] >= '0' && content[i + 1] <= '7') {
                    shown += static_cast<char>(std::stoi(content.substr(i + 1, 3), nullptr, 8));
                    i += 3;
                } else {
                    // Any other escape keeps the next character, so "\(" gives "(".
                    shown += content[++i];
                }
            }
        }
    }
    return shown;
}

// The sixteen header lines of an SC experiment, with lines changed by number.
std::string ScHeader(const std::vector<std::pair<size_t, std::string>>& changed) {
    // Index 7 holds the value shown as T_min and 13 the matrix path. 14 and 15 hold the method
    // name and the results heading, which the SPMC case replaces.
    std::vector<std::string> lines = {"[Input]", "5",   "15",  "4",     "10", "200",
                                      "0.7",     "0",   "1",   "110",   "0.001", "5",
                                      "[Matrix]", "/data/matrix.txt", "Sequential Clustering",
                                      "[Results]"};
    for (const auto& c : changed) lines[c.first] = c.second;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string Digits(size_t n) {
    std::string digits;
    // The digits cycle through 1..9. For example, Digits(11) is "12345678912".
    for (size_t i = 0; i < n; ++i) digits += static_cast<char>('1' + i % 9);
    return digits;
}

// Collects cells from first up to and including the first cell that ends its line, which is one
// row's member texts.
std::vector<wxString> MemberTexts(const std::vector<PdfCellRecord>& cells, size_t first) {
    std::vector<wxString> texts;
    for (size_t i = first; i < cells.size(); ++i) {
        texts.push_back(cells[i].text);
        if (cells[i].ln == PDF_NEXT_LINE) break;
    }
    return texts;
}

// Hand-made experiment files with one value of 70,000 characters: the value
// is in the saved report as stored, the rows keep their layout, and nothing
// is logged.
TEST(LongTexts, ValuesBeyondTheLibrarysPieceAppearWhole) {
    const std::string long70k = Digits(70000);
    // A 70,000-character path used as the matrix file.
    const std::string path70k = "/data/" + std::string(70000, 'm') + ".txt";
    const struct Case {
        const char* name;
        std::string content;
        std::string shown;                  // somewhere in the page contents, whole
        std::vector<wxString> memberLines;  // of the first row
    } cases[] = {
        {"s_T", ScHeader({}) + "1: Size=2, T_ferro=0.04, s_T=" + long70k + "\n1, 2, \n", long70k,
         {"1, 2"}},
        {"member token", ScHeader({}) + "1: Size=3, T_ferro=0.04\n1, 2, " + long70k + ", 3, \n",
         long70k + ",", {"1, 2,", long70k + ",", "3"}},
        {"matrix path", ScHeader({{13, path70k}}) + "1: Size=1, T_ferro=0.04\n5, \n",
         "Matrix file: " + path70k, {"5"}},
        {"parameter value", ScHeader({{7, long70k}}) + "1: Size=1, T_ferro=0.04\n5, \n",
         "T_min = " + long70k, {"5"}},
    };
    krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxString experiment = WriteTextFile(dir, wxString(c.name) + ".txt", c.content);
        wxString pdf = dir + "/" + c.name + ".pdf";
        LogCapture log;
        RecordingReport report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(experiment));
        const size_t first = report.cells.size();
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(experiment)), 16);
        const ReportSaving saved = report.SaveReport(krv::FilePath::fromText(pdf));
        EXPECT_FALSE(saved.writing) << saved.writing.detail;
        EXPECT_FALSE(saved.saving) << saved.saving.reason();
        // Every captured error fails the case with its text.
        for (const wxString& e : log.errors) ADD_FAILURE() << e.utf8_string();

        size_t row = first;
        while (row < report.cells.size() && report.cells[row].text != "Members") ++row;
        EXPECT_EQ(MemberTexts(report.cells, row + 1 + 5), c.memberLines);
        const std::string shown = ShownBytes(ReadBytes(pdf));
        // The expected text must appear in one piece in the inflated page contents.
        EXPECT_NE(shown.find(c.shown), std::string::npos);
    }
}

// The three lines that name a file, each as laid out: joined, the whole line;
// each piece at the left margin, one line below the other, inside the right
// margin, broken after a "/".
struct PathLine {
    wxString text;
    int ln;  // of its last cell
};

void ExpectWrapped(const RecordingReport& report, const PathLine& line, size_t* lines) {
    SCOPED_TRACE(line.text.utf8_string());
    const std::vector<PdfCellRecord>& cells = report.cells;
    size_t i = 0;
    // The first 12 characters locate the line's first cell. For "Matrix file: ..." that is exactly
    // "Matrix file:".
    const wxString head = line.text.Left(12);
    while (i < cells.size() && !cells[i].text.StartsWith(head)) ++i;
    ASSERT_LT(i, cells.size());
    wxString joined;
    const size_t first = i;
    // Cells are consumed until their joined text is as long as the expected line.
    for (; i < cells.size() && joined.length() < line.text.length(); ++i) {
        const PdfCellRecord& c = cells[i];
        joined += c.text;
        EXPECT_EQ(c.x, 25);
        EXPECT_EQ(c.border, 0);
        // Within a page each piece sits 6 below the one before. After a page break the piece
        // starts the new page at y 20.
        if (i > first && c.page == cells[i - 1].page) {
            EXPECT_EQ(c.y, cells[i - 1].y + 6);
        } else if (i > first) {
            EXPECT_EQ(c.page, cells[i - 1].page + 1);  // a line at the top of the next page
            EXPECT_EQ(c.y, 20);
        }
        // The text's end, including the cell margin, must not pass x = 190.
        EXPECT_LE(c.x + report.GetCellMargin() + report.GetStringWidth(c.text), 210 - 20)
            << c.text.utf8_string();
        const bool last = joined.length() >= line.text.length();
        // Only the last piece carries the line's own ln. Earlier pieces end with PDF_NEXT_LINE.
        EXPECT_EQ(c.ln, last ? line.ln : PDF_NEXT_LINE);
        if (!last) {
            EXPECT_TRUE(c.text.EndsWith("/")) << c.text.utf8_string();
        }
    }
    EXPECT_EQ(joined, line.text);
    *lines = i - first;
    // More than one piece proves that the line really wrapped.
    EXPECT_GT(*lines, 1u);
}

// pdftotext's reading of the saved report, its line ends dropped.
std::string ReadBack(const wxString& pdf) {
    // pdftotext writes UTF-8 text to standard output because of "-". A non-zero status fails the
    // test.
    const krvtest::ProgramRun run =
        krvtest::runForOutput({"pdftotext", "-enc", "UTF-8", std::string(pdf.fn_str()), "-"});
    EXPECT_EQ(run.status, 0);
    const std::string& text = run.output;
    std::string joined;
    // Dropping line and page breaks rejoins the wrapped pieces, which were broken after '/'
    // without added spaces.
    for (char ch : text)
        if (ch != '\n' && ch != '\f') joined += ch;
    return joined;
}

TEST(LongPaths, WrapInsideTheMarginsAndReadBackWhole) {
    const wxString folders = wxString::FromUTF8(
        "/projects of the clustering group/M\xC3\xBCller spring series/distance matrices and "
        "their runs/experiments with k 5 and q 10");
    krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch) + folders;
    // The long folder tree has to exist before the experiment file can be written into it.
    ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString matrix = "/home/someone" + folders + "/distance matrix of the 5000 points.txt";
    const wxString evaluate = dir + "/experiment number 17_evaluate.txt";
    // A path over 150 characters is long enough to wrap.
    ASSERT_GT(matrix.length(), 150u);

    for (const bool sc : {false, true}) {
        SCOPED_TRACE(sc ? "SC" : "SPMC");
        std::string content = ScHeader({{13, std::string(matrix.utf8_str())}});
        // The SPMC variant changes only the method name and the results heading.
        if (!sc) content = ScHeader({{13, std::string(matrix.utf8_str())},
                                     {14, "Superparamagnetic Clustering"},
                                     {15, "[Results 1]"}});
        wxString experiment = WriteTextFile(dir, "experiment number 17.txt",
                                            content + "0: Size=6, T_ferro=0.02, T_cl=0.05\n");
        ASSERT_GT(experiment.length(), 150u);
        wxString pdf = dir + (sc ? "/sc.pdf" : "/spmc.pdf");
        LogCapture log;
        RecordingReport report;
        report.WriteMyTitle(sc ? "Sequential Clustering" : "Superparamagnetic Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(experiment));
        const size_t results = report.cells.size();
        // The matrix line ends with PDF_NEXT_LINE. The experiment line and the footnote end with
        // PDF_NEXT_RIGHT.
        std::vector<PathLine> lines = {{"Matrix file: " + matrix, PDF_NEXT_LINE},
                                       {"Experiment file: " + experiment, PDF_NEXT_RIGHT}};
        if (sc) {
            report.WriteResultTableFromFile(krv::FilePath::fromText(experiment));
        } else {
            // 149 is the count of 100..248 inclusive.
            const wxString rows[][3] = {{"1", "149", NumberList(100, 248, false) + ", "}};
            report.WriteResultTable(1, rows, "0.050000", evaluate);
            lines.push_back({"* See " + evaluate + " for more detail.", PDF_NEXT_RIGHT});
        }
        const ReportSaving saved = report.SaveReport(krv::FilePath::fromText(pdf));
        EXPECT_FALSE(saved.writing) << saved.writing.detail;
        EXPECT_FALSE(saved.saving) << saved.saving.reason();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front().utf8_string();

        // The rest of the page keeps its layout, lower by the added lines.
        size_t matrixLines = 0, experimentLines = 0, footnoteLines = 0;
        ExpectWrapped(report, lines[0], &matrixLines);
        ExpectWrapped(report, lines[1], &experimentLines);
        if (!sc) ExpectWrapped(report, lines[2], &footnoteLines);
        EXPECT_EQ(report.cells[results].text, "Results:");
        // Each extra wrapped line moves the Results heading down by 6. For example, in SC with 3
        // matrix lines and 2 experiment lines, y = 98 + 6 * 3 = 116.
        EXPECT_EQ(report.cells[results].y, (sc ? 98 : 92) + 6.0 * (matrixLines + experimentLines - 2));

        const std::string text = ReadBack(pdf);
        // Each whole line must come back from the PDF's text as written.
        for (const PathLine& line : lines) {
            EXPECT_NE(text.find(line.text.utf8_string()), std::string::npos)
                << line.text.utf8_string() << "\nin\n" << text;
        }
    }
}

}  // namespace
