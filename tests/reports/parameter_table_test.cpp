// Title bar and parameter table: texts, presets and where the result part starts.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "experiment_header.h"
#include "report_support.h"

namespace {

// Gathers each recorded cell's text in drawing order, so a whole report can be compared with one
// expected list.
std::vector<wxString> Texts(const std::vector<PdfCellRecord>& cells) {
    std::vector<wxString> texts;
    for (const PdfCellRecord& c : cells) texts.push_back(c.text);
    return texts;
}

// The cells of the line "Experiment file: ...": one, or more where the path
// is too long for one line; none without a parameter table.
size_t ExperimentLines(const std::vector<PdfCellRecord>& cells) {
    // Skips to the first cell that begins the experiment-file line. If no cell does, i reaches
    // cells.size() and the count below is zero.
    size_t i = 0;
    while (i < cells.size() && !cells[i].text.StartsWith("Experiment file: ")) ++i;
    // A wrapped path goes on in further cells. Counting stops at the first empty cell after them.
    size_t n = 0;
    while (i + n < cells.size() && !cells[i + n].text.empty()) ++n;
    return n;
}

// How much lower than with a short path the rest of the report starts.
double ExtraHeight(const std::vector<PdfCellRecord>& cells) {
    const size_t n = ExperimentLines(cells);
    // Each line past the first adds one 6 mm row. For example, three path lines move the rest of
    // the report 12 mm down.
    return n > 1 ? 6.0 * (n - 1) : 0;
}

TEST(ParameterTable, SpmcExperimentGivesFiveRowsAndTheResultPartAt92) {
    const krvtest::ScratchDir scratch;
    wxString path = FixtureCopy(scratch, "spmc_experiment.txt");
    RecordingReport report;
    report.WriteMyTitle("Superparamagnetic Clustering");
    report.WriteParameterTable(krv::FilePath::fromText(path));

    // The path's length decides how many cells it takes, so positions after the path are found by
    // adding pathLines.
    const size_t pathLines = ExperimentLines(report.cells);
    ASSERT_GE(pathLines, 1u);
    EXPECT_EQ(report.GetX(), 25);
    EXPECT_EQ(report.GetY(), 92 + ExtraHeight(report.cells));
    std::vector<wxString> texts = Texts(report.cells);
    wxString joined;
    // Cells 0 to 13 are the title, caption, ten parameters, an empty cell and the matrix file, so
    // the path starts at index 14. Joining its cells lets the expected list hold the full path as
    // one entry.
    for (size_t i = 14; i < 14 + pathLines; ++i) joined += texts[i];
    texts.erase(texts.begin() + 14, texts.begin() + 14 + pathLines);
    texts.insert(texts.begin() + 14, joined);
    // Where an SC header has its tolerance row, the SPMC layout has an empty cell. The two empty
    // cells at the end follow the experiment-file line.
    const std::vector<wxString> expected = {
        "Superparamagnetic Clustering",
        "Parameters:",
        "k nearest neighbors = 5", "T_min = 0",
        "Minimal cluster detection size = 15", "T_max = 1",
        "Number of Potts spin values (q) = 10", "NT_Steps = 110",
        "Number of Monte-Carlo steps (MC) = 200", "Delta T_min = 0.001",
        "Detection threshold (th) = 0.7", "min_steps = 4",
        "", "Matrix file: /data/matrix.txt", "Experiment file: " + path, "", ""};
    ASSERT_EQ(texts, expected);
    EXPECT_FALSE(report.ReadingFailure()) << report.ReadingFailure().reason();

    const PdfCellRecord& title = report.cells[0];
    EXPECT_EQ(title.y, 20);
    EXPECT_EQ(title.w, 160);
    EXPECT_EQ(title.h, 6);
    EXPECT_EQ(title.align, PDF_ALIGN_CENTER);
    EXPECT_TRUE(title.fill);
    EXPECT_EQ(title.fillColour, (PdfColour{78, 123, 190}));
    EXPECT_EQ(title.textColour, (PdfColour{255, 255, 255}));
    EXPECT_EQ(title.fontStyle, "B");
    EXPECT_EQ(title.fontSize, 16);

    const PdfCellRecord& caption = report.cells[1];
    EXPECT_EQ(caption.y, 32);
    EXPECT_EQ(caption.fontStyle, "BU");
    EXPECT_EQ(caption.fontSize, 11);
    EXPECT_EQ(caption.textColour, (PdfColour{10, 10, 10}));
    EXPECT_FALSE(caption.fill);

    // Cells 2 to 11 form five rows of two 80 mm framed cells. Even indexes are the left column at
    // x 25 and move right; odd ones at x 105 end the row. For example, i = 7 is row (7-2)/2 = 2,
    // at y 38 + 12 = 50.
    for (size_t i = 2; i < 12; ++i) {
        const PdfCellRecord& cell = report.cells[i];
        EXPECT_EQ(cell.y, 38 + 6 * ((i - 2) / 2)) << i;
        EXPECT_EQ(cell.x, i % 2 == 0 ? 25 : 105) << i;
        EXPECT_EQ(cell.w, 80);
        EXPECT_EQ(cell.border, PDF_BORDER_FRAME);
        EXPECT_EQ(cell.ln, i % 2 == 0 ? PDF_NEXT_RIGHT : PDF_NEXT_LINE);
        EXPECT_FALSE(cell.fill);
        EXPECT_EQ(cell.fontStyle, "");
        EXPECT_EQ(cell.fontSize, 10);
        EXPECT_EQ(cell.textColour, (PdfColour{0, 0, 0}));
    }
    // Nothing after the parameter grid has a border.
    for (size_t i = 12; i < report.cells.size(); ++i) EXPECT_EQ(report.cells[i].border, 0) << i;
    // The first cell after the path lines stays on the same line instead of ending it.
    EXPECT_EQ(report.cells[13 + pathLines].ln, PDF_NEXT_RIGHT);
}

// One variant of the experiment file, with the expected top of the result part and the expected
// tolerance cell.
struct HeaderCase {
    const char* name;
    std::string content;  // empty: no file at all
    double resultTop;
    wxString toleranceCell;  // empty: no tolerance row
};

TEST(ParameterTable, VariantsOfTheExperimentFile) {
    const krvtest::ScratchDir scratch;
    const std::string sc = ExperimentHeader("Sequential Clustering", "[Results]");
    std::string crlf;
    // Makes every line end CR LF; the reader must give the same values and layout as with LF.
    for (char ch : sc) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Only the exact method "Sequential Clustering" adds the tolerance row, which moves the result
    // part from 92 to 98. A trailing blank gives the layout without it. A missing file leaves only
    // the title, which ends at 26.
    const std::vector<HeaderCase> cases = {
        {"sequential", sc, 98, "Tolerance = 5%"},
        {"sequential with CR LF", crlf, 98, "Tolerance = 5%"},
        {"method with a trailing blank", ExperimentHeader("Sequential Clustering ", "[Results]"),
         92, ""},
        {"superparamagnetic", ExperimentHeader("Superparamagnetic Clustering", "[Results 1]"), 92,
         ""},
        {"missing file", "", 26, ""},
    };
    const wxString dir = Folder(scratch);
    for (const HeaderCase& c : cases) {
        // Empty content writes nothing, so the path names a file that does not exist.
        wxString path = dir + "/absent.txt";
        if (!c.content.empty()) path = WriteTextFile(dir, wxString(c.name) + ".txt", c.content);
        RecordingReport report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(path));
        EXPECT_EQ(report.GetY(), c.resultTop + ExtraHeight(report.cells)) << c.name;
        EXPECT_EQ(report.GetX(), 25) << c.name;
        const std::vector<wxString> texts = Texts(report.cells);
        // When there is a tolerance row, it takes index 12, where the other layout has an empty
        // cell. A framed empty cell at 13 completes its row.
        const bool hasTolerance = texts.size() > 12 && texts[12].StartsWith("Tolerance");
        EXPECT_EQ(hasTolerance, !c.toleranceCell.empty()) << c.name;
        if (hasTolerance) {
            EXPECT_EQ(texts[12], c.toleranceCell) << c.name;
            EXPECT_EQ(texts[13], "") << c.name;
            EXPECT_EQ(report.cells[13].border, PDF_BORDER_FRAME) << c.name;
        }
        if (c.content.empty()) {
            // Without a file only the title is drawn, and the failure holds ENOENT with no detail.
            EXPECT_EQ(texts.size(), 1u) << c.name;
            EXPECT_EQ(report.ReadingFailure(), (krv::Failure{krv::FailureKind::CannotOpen, ENOENT, ""}));
        } else {
            EXPECT_FALSE(report.ReadingFailure()) << c.name << ": " << report.ReadingFailure().reason();
        }
    }
}

// A cut-off header: values of missing lines are empty, the layout stays.
TEST(ParameterTable, ShortFileShowsEmptyValuesAndKeepsItsLayout) {
    const krvtest::ScratchDir scratch;
    // Only 3 of the 16 header lines. The values keep the blanks they were written with, so " 5"
    // yields two blanks after "=", and the missing lines print empty.
    wxString path = WriteTextFile(Folder(scratch), "short.txt", "[Input]\n 5\n15\n");
    RecordingReport report;
    report.WriteMyTitle("Sequential Clustering");
    report.WriteParameterTable(krv::FilePath::fromText(path));
    EXPECT_EQ(report.GetY(), 92 + ExtraHeight(report.cells));
    const std::vector<wxString> texts = Texts(report.cells);
    // Even a short header draws every cell of the layout without a tolerance row.
    ASSERT_EQ(texts.size(), 16u + ExperimentLines(report.cells));
    EXPECT_EQ(texts[2], "k nearest neighbors =  5");
    EXPECT_EQ(texts[4], "Minimal cluster detection size = 15");
    EXPECT_EQ(texts[3], "T_min = ");
    EXPECT_EQ(texts[11], "min_steps = ");
    EXPECT_EQ(texts[13], "Matrix file: ");
    // A report that shows it must not replace one that showed the values.
    EXPECT_EQ(report.ReadingFailure(),
              (krv::Failure{krv::FailureKind::Malformed, 0, "its header has only 3 of its 16 lines"}));
}

// An empty path counts as a file that cannot be opened. The title alone ends at 26: 20 plus its 6
// mm height.
TEST(ParameterTable, EmptyPathWritesNothing) {
    wxString path;
    RecordingReport report;
    report.WriteMyTitle("Sequential Clustering");
    report.WriteParameterTable(krv::FilePath::fromText(path));
    EXPECT_EQ(report.cells.size(), 1u);
    EXPECT_EQ(report.GetY(), 26);
    EXPECT_EQ(report.ReadingFailure().kind, krv::FailureKind::CannotOpen);
}

// Both tables of the report read the experiment file as every reader does:
// what is not a regular file is passed over at once as a missing file (a
// FIFO without a writer would block, a device never end), and the report
// logs nothing of its own; the window that opened it has said so.
TEST(ReportReading, WhatIsNotARegularFileReadsAsAMissingFile) {
    const krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    const wxString fifo = dir + "/fifo";
    // Nothing ever writes to this FIFO.
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    // A missing file, a folder, a FIFO and a device that never ends must all read alike.
    for (wxString path : {dir + "/absent.txt", dir, fifo, wxString("/dev/zero")}) {
        LogCapture log;
        RecordingReport report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(path));
        EXPECT_EQ(report.cells.size(), 1u) << path;
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(path)), 0) << path;
        // The result table still draws 7 cells of its own, and it reports 0 for the unreadable
        // file.
        EXPECT_EQ(report.cells.size(), 8u) << path;
        EXPECT_EQ(report.GetY(), 38) << path;
        // The PDF layer itself records no failure; what could not be read is kept apart, in
        // ReadingFailure.
        EXPECT_FALSE(report.TakeFailure()) << path;
        EXPECT_TRUE(log.errors.empty()) << path << ": " << log.errors.front();
        EXPECT_NE(report.ReadingFailure().kind, krv::FailureKind::None) << path;
    }
}

// What each table could not read, for its caller, which saves no report
// that holds less than the experiment. The report keeps the first.
TEST(ReportReading, EachTableSaysWhatItCouldNotRead) {
    using krv::FailureKind;
    // The failures expected from the tables. Noresults is the result table's failure when the SC
    // "[Results]" line is absent.
    const krv::Failure none, missing{FailureKind::CannotOpen, ENOENT, ""},
        folder{FailureKind::NotRegularFile, EISDIR, ""},
        noResults{FailureKind::Malformed, 0, "no \"[Results]\" line"};
    // The detail for a header that holds only the given number of its 16 lines.
    const auto shortHeader = [](int lines) {
        return krv::Failure{FailureKind::Malformed, 0,
                            "its header has only " + std::to_string(lines) + " of its 16 lines"};
    };
    const std::string sc = krvtest::readFixture("reports/sc_experiment.txt");
    const std::string header = ExperimentHeader("Sequential Clustering", "[Results]");
    // SPMC results pass the parameter table but not the SC result reader. A header cut before its
    // "[Results]" line keeps 15 of its 16 lines.
    const struct {
        const char* name;
        const char* content;  // none: no file; "/": a folder
        std::string bytes;
        krv::Failure parameters, results;
    } cases[] = {
        {"an SC experiment", "", sc, none, none},
        {"never run", "", header, none, none},
        {"SPMC results", "", ExperimentHeader("Superparamagnetic Clustering", "[Results 1]") + "0 3\n",
         none, noResults},
        {"results without a header", "", "[Results]\n0: Size=2, T_ferro=0.04\n1, 2, \n", shortHeader(3),
         none},
        {"the header without its results line", "", header.substr(0, header.rfind("[Results]")),
         shortHeader(15), noResults},
        {"empty", "", "", shortHeader(0), noResults},
        {"missing", nullptr, "", missing, missing},
        {"a folder", "/", "", folder, folder},
    };
    const krvtest::ScratchDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.path(c.name);
        // "/" makes a folder and nullptr writes nothing. Any other content writes the bytes, even
        // when they are empty.
        if (c.content && *c.content == '/') std::filesystem::create_directory(path);
        else if (c.content) krvtest::writeFile(path, c.bytes);
        const krv::FilePath experiment = krv::FilePath::fromBytes(path);
        // Each table alone, and both in turn, show which failure the combined report keeps.
        RecordingReport parameters, results, both;
        parameters.WriteParameterTable(experiment);
        results.WriteResultTableFromFile(experiment);
        both.WriteParameterTable(experiment);
        both.WriteResultTableFromFile(experiment);
        EXPECT_EQ(parameters.ReadingFailure(), c.parameters);
        EXPECT_EQ(results.ReadingFailure(), c.results);
        // The first failure is kept, so the parameter table's failure wins whenever there is one.
        EXPECT_EQ(both.ReadingFailure(), c.parameters ? c.parameters : c.results);
    }
}

TEST(ReportReading, TheTextNamesTheReasonTheExperimentAndTheReport) {
    // The report path has blanks and a non-ASCII letter, which must appear in the text unchanged.
    const wxString report = wxString::FromUTF8("/a b/r\xC3\xA4n.pdf"), experiment = "/a b/run.txt";
    const struct {
        krv::Failure reading;
        const char* reason;
    } cases[] = {
        {{krv::FailureKind::CannotOpen, ENOENT, ""}, "No such file or directory"},
        {{krv::FailureKind::Malformed, 0, "no \"[Results]\" line"}, "no \"[Results]\" line"},
        {{krv::FailureKind::TooLarge, 0, "larger than 256 MB"}, "larger than 256 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportNotWrittenText(report, experiment, c.reading),
                  "The report was not written: the experiment file could not be read (" +
                      wxString(c.reason) + ").\nExperiment file: " + experiment + "\nReport: " + report);
    // No failure gives an empty text, so the caller has nothing to show.
    EXPECT_EQ(ReportNotWrittenText(report, experiment, krv::Failure()), "");
}

// A window that keeps the header lines it read when it opened writes its
// reports from them: byte for byte the report that reading the file then
// gave, also once the file has changed or gone.
TEST(ParameterTable, FromHeaderLinesReadEarlierTheReportIsTheSame) {
    const std::string sc = ExperimentHeader("Sequential Clustering", "[Results]");
    std::string crlf;
    for (char ch : sc) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"superparamagnetic", krvtest::readFixture("reports/spmc_experiment.txt")},
        {"sequential with CR LF", crlf},
        {"values with blanks and Latin-1", "[Input]\n 5\n15 \n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n"
                                           "[Matrix]\n/d\xE4ten/m.txt\nSequential Clustering\n[Results]\n"},
        {"a short header", "[Input]\n 5\n15\n"},
    };
    // The same two result rows for every case, so the reports can differ only in the parameter
    // table.
    const wxString rows[][3] = {{"1", "3", "1, 2, 5, "}, {"2", "3", "3, 4, 6, "}};
    const krvtest::ScratchDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.path(std::string(c.name) + ".txt");
        krvtest::writeFile(path, c.content);
        const krv::FilePath experiment = krv::FilePath::fromBytes(path);
        // Read once, as a window does when it opens the file.
        const krv::ExperimentHeaderLines kept = krv::readExperimentHeader(path);
        // Saves a full report, built either from the kept lines or from the file. It returns the
        // bytes together with the reading failure, so the output and the recorded failure must
        // both match.
        const auto write = [&](const char* name, bool fromLines) {
            MyPdf report;
            report.WriteMyTitle("Superparamagnetic Clustering");
            if (fromLines) report.WriteParameterTable(kept, experiment);
            else report.WriteParameterTable(experiment);
            report.WriteResultTable(2, rows, "0.050000", "/x/eval.txt");
            const krv::FilePath pdf = krv::FilePath::fromBytes(scratch.path(name));
            EXPECT_FALSE(report.SaveReport(pdf).saving);
            return std::make_pair(ReadBytes(pdf.text()), report.ReadingFailure());
        };
        const auto fromFile = write("file.pdf", false);
        ASSERT_EQ(fromFile.first.rfind("%PDF-", 0), 0u);
        EXPECT_TRUE(write("lines.pdf", true) == fromFile);
        // After removal, the kept lines still give the same report. Reading the path anew records
        // a different failure.
        std::filesystem::remove(path);
        EXPECT_TRUE(write("gone.pdf", true) == fromFile) << "the file gone";
        EXPECT_NE(write("gone.pdf", false).second, fromFile.second) << "read anew, it is missing";
    }
}

}  // namespace
