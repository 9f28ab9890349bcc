// Saved reports read back with poppler-utils: text in order, fonts, saving.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "report_support.h"
#include "support/file_faults.h"
#include "support/run_program.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Standard output of a poppler tool on the PDF.
std::string Poppler(const std::vector<std::string>& tool, const wxString& pdf) {
    // The PDF path goes last. Only pdftotext is given "-" as well, so that it writes to standard
    // output.
    std::vector<std::string> argv = tool;
    argv.push_back(krvtest::bytesOf(pdf));
    if (tool.front() == "pdftotext") argv.push_back("-");
    const krvtest::ProgramRun run = krvtest::runForOutput(argv);
    // A non-zero exit fails the test, yet whatever the tool printed is still returned.
    EXPECT_EQ(run.status, 0) << argv.front();
    return run.output;
}

// -layout keeps the cells of one table row side by side on one text line.
std::string PdfText(const wxString& pdf) { return Poppler({"pdftotext", "-layout", "-enc", "UTF-8"}, pdf); }

// The text in reading order with its line ends dropped: a long path that the
// report wraps reads back whole.
std::string JoinedText(const wxString& pdf) {
    std::string joined;
    // Removing newlines and form feeds rejoins text that wraps over lines or pages.
    for (char ch : Poppler({"pdftotext", "-enc", "UTF-8"}, pdf))
        if (ch != '\n' && ch != '\f') joined += ch;
    return joined;
}

// Every font of the document is a Helvetica core face, none embedded.
void ExpectCoreFontsOnly(const wxString& pdf, const std::vector<std::string>& faces) {
    std::istringstream lines(Poppler({"pdffonts"}, pdf));
    std::string line;
    std::vector<std::string> found;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2) continue;  // column titles and rule
        std::istringstream fields(line);
        std::string name, type1, type2, encoding, emb;
        // Reads the first five blank-separated columns of pdffonts output; the type "Type 1" takes
        // two fields.
        fields >> name >> type1 >> type2 >> encoding >> emb;
        EXPECT_EQ(name.rfind("Helvetica", 0), 0u) << line;
        EXPECT_EQ(type1 + " " + type2, "Type 1") << line;
        EXPECT_EQ(emb, "no") << line;
        found.push_back(name);
    }
    // Each listed face must appear at least once; other Helvetica faces are allowed as well.
    for (const std::string& face : faces) {
        EXPECT_NE(std::find(found.begin(), found.end(), face), found.end()) << face;
    }
}

void ExpectInOrder(const std::string& text, const std::vector<std::string>& needles) {
    std::string missing;
    // On failure, the message names the first needle not found after the one before it.
    EXPECT_TRUE(ContainsInOrder(text, needles, &missing)) << "missing or out of order: \""
                                                          << missing << "\" in\n" << text;
}

// Converts to UTF-8, the encoding pdftotext is asked for, so that expected texts compare byte for
// byte.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

TEST(SavedReport, SpmcReportReadsBackInOrder) {
    const krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    wxString experiment =
        WriteTextFile(dir, "spmc.txt", krvtest::readFixture("reports/spmc_experiment.txt"));
    // Three rows with 3, 21 and 149 members. The second wraps over several lines. The third needs
    // more lines than the cell allows, so it ends with "... *" and the footnote that names the
    // evaluation file.
    const wxString rows[][3] = {{"1", "3", "1, 2, 5, "},
                                {"2", "21", NumberList(100, 120, false) + ", "},
                                {"3", "149", NumberList(100, 248, false) + ", "}};
    wxString pdf = dir + "/spmc_T0.050000.pdf";
    {
        LogCapture log;
        MyPdf report;
        report.WriteMyTitle("Superparamagnetic Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(experiment));
        report.WriteResultTable(3, rows, "0.050000", dir + "/spmc_evaluate.txt");
        const ReportSaving saved = report.SaveReport(krv::FilePath::fromText(pdf));
        EXPECT_FALSE(saved.writing) << saved.writing.detail;
        EXPECT_FALSE(saved.saving) << saved.saving.reason();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
    ASSERT_TRUE(wxFileExists(pdf));

    const std::string text = PdfText(pdf);
    ExpectInOrder(text, {"Superparamagnetic Clustering", "Parameters:",
                         "k nearest neighbors = 5", "T_min = 0",
                         "Minimal cluster detection size = 15", "T_max = 1",
                         "Number of Potts spin values (q) = 10", "NT_Steps = 110",
                         "Number of Monte-Carlo steps (MC) = 200", "Delta T_min = 0.001",
                         "Detection threshold (th) = 0.7", "min_steps = 4",
                         "Matrix file: /data/matrix.txt", "Experiment file: ",
                         "Results:", "T = 0.050000",
                         "Cluster number", "Cluster size", "Members (Points Nr)",
                         "1", "3", "1, 2, 5",
                         Utf8(NumberList(100, 107, true)), "2", "21",
                         Utf8(NumberList(108, 114, true)), Utf8(NumberList(115, 120, false)),
                         "3", "149", Utf8(NumberList(234, 240, true)), "... *",
                         "* See "});
    // The tolerance row belongs only to the SC layout.
    EXPECT_EQ(text.find("Tolerance"), std::string::npos);
    const std::string joined = JoinedText(pdf);
    EXPECT_NE(joined.find("Experiment file: " + Utf8(experiment)), std::string::npos);
    EXPECT_NE(joined.find("* See " + Utf8(dir) + "/spmc_evaluate.txt for more detail."), std::string::npos);
    ExpectCoreFontsOnly(pdf, {"Helvetica", "Helvetica-Bold"});
}

TEST(SavedReport, ScReportReadsBackInOrder) {
    const krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    wxString experiment =
        WriteTextFile(dir, "sc_experiment.txt", krvtest::readFixture("reports/sc_experiment.txt"));
    wxString pdf = dir + "/sc_experiment.pdf";
    // An older file at the report's path, which the save must replace.
    WriteTextFile(dir, "sc_experiment.pdf", "an older report");
    {
        LogCapture log;
        MyPdf report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(experiment));
        // The fixture yields 16 from WriteResultTableFromFile.
        EXPECT_EQ(report.WriteResultTableFromFile(krv::FilePath::fromText(experiment)), 16);
        const ReportSaving saved = report.SaveReport(krv::FilePath::fromText(pdf));
        EXPECT_FALSE(saved.writing) << saved.writing.detail;
        EXPECT_FALSE(saved.saving) << saved.saving.reason();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
    ASSERT_EQ(ReadBytes(pdf).rfind("%PDF-", 0), 0u);  // replaced

    const std::string text = PdfText(pdf);
    ExpectInOrder(text, {"Sequential Clustering", "Parameters:", "k nearest neighbors = 5",
                         "T_min = 0", "min_steps = 4", "Tolerance = 5%",
                         "Matrix file: /data/matrix.txt", "Experiment file: ",
                         "Results:", "Cluster", "Size", "T ferro", "T cl", "ST", "Members",
                         "0", "6", "0.02", "0.05", "-",
                         "1", "3", "0.04", "0.4", "1, 2, 5",
                         "2", "3", "0.03", "3, 4, 6"});
    EXPECT_NE(JoinedText(pdf).find("Experiment file: " + Utf8(experiment)), std::string::npos);
    ExpectCoreFontsOnly(pdf, {"Helvetica", "Helvetica-Bold"});
}

// The GUI runs under the user's locale; the PDF's numbers must not follow it.
TEST(SavedReport, CommaDecimalLocaleWritesTheSameBytes) {
    const krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    wxString experiment = FixtureCopy(scratch, "sc_experiment.txt");
    const auto write = [&](const wxString& name) {
        wxString pdf = dir + "/" + name;
        MyPdf report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(krv::FilePath::fromText(experiment));
        report.WriteResultTableFromFile(krv::FilePath::fromText(experiment));
        report.SaveReport(krv::FilePath::fromText(pdf));
        return ReadBytes(pdf);
    };
    const std::string plain = write("c.pdf");
    // The current numeric locale is kept, to be restored after the German one, whose decimal comma
    // must not reach the PDF.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::string german = write("de.pdf");
    // Restored before the checks, so later tests run under the previous locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(german, plain);
}

// A save that fails keeps what the path named before, leaves no temporary
// file, never blocks or aborts, and names its reason to the caller, which
// decides how to tell the user: the report logs nothing itself.
struct FailedSaveCase {
    const char* name;
    const char* folder;  // of the report, below the scratch folder
    bool fifo;           // the path names a FIFO without a reader
    rlim_t sizeLimit;    // else an earlier report, and a file size limit below the new one
    int error;           // whose text names the reason
    const char* reason = nullptr;  // the reason's words instead, where there are some
};

// Gtest output shows only the case name.
void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedSave : public testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSave, KeepsWhatThePathNamedAndSaysWhy) {
    const FailedSaveCase& c = GetParam();
    const krvtest::ScratchDir scratch;
    const wxString dir = Folder(scratch);
    // An empty folder puts the report straight into the scratch folder. "/no such folder" makes
    // opening the file fail with ENOENT.
    wxString pdf = dir + c.folder + "/report.pdf";
    const std::string path(pdf.fn_str());
    // A FIFO without a reader, or an earlier report that must survive. The missing-folder case
    // creates nothing.
    if (c.fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else if (*c.folder == 0) {
        file_faults::writeBytes(path, "an earlier report");
    }
    // Taken before the save, to show afterwards that the failed save left the path as it was.
    const file_faults::Snapshot before = file_faults::snapshot(path);
    LogCapture log;
    wxString failure;
    {
        MyPdf report;
        report.WriteMyTitle("Sequential Clustering");
        // The limit holds only inside this scope. It is set below the new report's size, so the
        // write fails with EFBIG.
        file_faults::FileSizeLimit limit(c.sizeLimit);
        const ReportSaving saved = report.SaveReport(krv::FilePath::fromText(pdf));
        EXPECT_FALSE(saved.writing) << saved.writing.detail;
        failure = ReportNotSavedText(pdf, saved.saving);
    }
    EXPECT_EQ(failure, "The report could not be saved as \"" + pdf + "\" (" +
                           wxString::FromUTF8(c.reason ? c.reason : std::strerror(c.error)) + ").");
    EXPECT_EQ(file_faults::snapshot(path), before);
    // Only report.pdf may stay in the scratch folder, so no temporary file is left behind.
    if (*c.folder == 0) {
        EXPECT_EQ(file_faults::entries(std::string(dir.fn_str())), std::set<std::string>{"report.pdf"});
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSave,
                         testing::Values(FailedSaveCase{"MissingFolder", "/no such folder", false,
                                                        RLIM_INFINITY, ENOENT},
                                         FailedSaveCase{"FileSizeLimit", "", false, 100, EFBIG},
                                         FailedSaveCase{"Fifo", "", true, RLIM_INFINITY, EINVAL,
                                                        "not a regular file"}),
                         [](const testing::TestParamInfo<FailedSaveCase>& info) {
                             // The case name also names each instantiated test.
                             return info.param.name;
                         });

}  // namespace
