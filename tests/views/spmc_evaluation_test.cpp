// The temperature summary and the evaluation of the SPMC result window:
// evaluation files compared whole with hand-made fixtures, the report, the
// hand-over to the desktop, and the cases that must write nothing.
#include "MirsaDiagram1.h"
#include "MirsaMakros.h"
#include "MirsaPdfReport.h"
#include "reports/report_support.h"
#include "support/file_faults.h"
#include "support/run_program.h"
#include "support/wx_path.h"
#include "views/oracle/spmc_literal.h"
#include "spmc_evaluation.h"
#include "views/support/spmc_gui_support.h"
#include "views/support/spmc_support.h"
#include "views/support/spmc_window_probe.h"
#include "workbench/support/dialog_script.h"
#include "workbench/support/opener_stub.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <random>
#include <set>
#include <sys/resource.h>

namespace {

using krvtest::wxPath;
using spmc_test::readFile;

std::string fixtureText(const std::string& name) { return krvtest::readFixture("spmc/" + name); }

std::string pdfText(const std::string& path) {
    const krvtest::ProgramRun run = krvtest::runForOutput({"pdftotext", "-layout", path, "-"});
    EXPECT_EQ(run.status, 0) << path;
    return run.output;
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] != 0 && e->d_name[1] != '.')) names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

class SpmcEvaluation : public ::testing::Test {
protected:
    // A copy of a fixture experiment in the scratch folder, under `name`.
    std::string experiment(const std::string& fixtureName, const std::string& name) {
        const std::string path = dir.path(name);
        spmc_test::writeFile(path, fixtureText(fixtureName));
        return path;
    }
    MirsaDia1Frame* open(const std::string& path) {
        auto* frame = new MirsaDia1Frame(nullptr, krv::FilePath::fromBytes(path));
        m_frames.push_back(frame);
        return frame;
    }
    void evaluate(MirsaDia1Frame* f, int item) {
        spmc_test::chooseTemperature(f, item);
        spmc_test::pressEvaluate(f);
        ++m_opened;
    }
    void TearDown() override {
        opener.calls(m_opened);  // the openers started have finished
        for (MirsaDia1Frame* f : m_frames) f->Destroy();
        spmc_test::deletePending();
    }
    spmc_test::ScratchDir dir;
    workbench_test::OpenerStub opener;
    std::vector<MirsaDia1Frame*> m_frames;
    size_t m_opened = 0;
};

TEST_F(SpmcEvaluation, SummaryListsTheSizeRowsOfTheChosenTemperature) {
    MirsaDia1Frame* f = open(dir.fixture("spmc/worked.txt"));
    struct Case {
        int item;
        std::vector<wxString> lines;
    };
    const Case cases[] = {
        {1, {"At temperature = 0.200000 there are", "1 cluster(s) with size 4", "2 cluster(s) with size 2"}},
        {2, {"At temperature = 0.300000 there are", "1 cluster(s) with size 8", "2 cluster(s) with size 0"}},
        {0, {"At temperature = 0.100000 there are", "1 cluster(s) with size 5", "1 cluster(s) with size 3"}},
    };
    for (const Case& c : cases) {
        spmc_test::chooseTemperature(f, c.item);
        const wxArrayString items = SpmcWindowProbe(f).summary()->GetStrings();
        EXPECT_EQ(std::vector<wxString>(items.begin(), items.end()), c.lines) << "item " << c.item;
    }
    EXPECT_TRUE(opener.calls(0).empty());
}

TEST_F(SpmcEvaluation, EvaluationFileIsEmptiedFirstThenAppended_AndEachWindowStartsAgain) {
    const std::string path = experiment("eight_points.txt", "eight_points.txt");
    const std::string evaluation = dir.path("eight_points_evaluate.txt");
    spmc_test::writeFile(evaluation, "an earlier evaluation\n");
    const std::string block = fixtureText("eight_points_T0.25_evaluate.txt");
    const std::string single = fixtureText("eight_points_T0.1_evaluate.txt");

    MirsaDia1Frame* first = open(path);
    evaluate(first, 1);
    EXPECT_EQ(readFile(evaluation), block);
    EXPECT_EQ(SpmcWindowProbe(first).evaluationPath(), wxPath(evaluation));
    evaluate(first, 1);
    EXPECT_EQ(readFile(evaluation), block + block);
    evaluate(first, 0);  // a single cluster of every point
    EXPECT_EQ(readFile(evaluation), block + block + single);

    MirsaDia1Frame* second = open(path);
    evaluate(second, 0);
    EXPECT_EQ(readFile(evaluation), single);
    evaluate(first, 1);  // the first window appends
    EXPECT_EQ(readFile(evaluation), single + block);

    // No temporary file is left beside it; the reports are there.
    EXPECT_EQ(namesIn(dir.path("")), (std::set<std::string>{"eight_points.txt", "eight_points_evaluate.txt",
                                                             "eight_points_T0.250000.pdf",
                                                             "eight_points_T0.100000.pdf"}));
}

// Each window evaluates its own file, whichever was opened last.
TEST_F(SpmcEvaluation, WindowsOnOtherExperimentsKeepTheirOwnLabels) {
    const std::string eight = experiment("eight_points.txt", "eight_points.txt");
    const std::string worked = experiment("worked.txt", "worked.txt");
    MirsaDia1Frame* first = open(eight);
    MirsaDia1Frame* second = open(worked);
    evaluate(first, 1);
    EXPECT_EQ(readFile(dir.path("eight_points_evaluate.txt")), fixtureText("eight_points_T0.25_evaluate.txt"));
    evaluate(second, 1);
    EXPECT_EQ(readFile(dir.path("worked_evaluate.txt")),
              "\nTemperature = 0.200000\n"
              "Cluster Number = 1;  Cluster Size = 4\nMembers (points) = 1, 2, 3, 4, \n"
              "Cluster Number = 2;  Cluster Size = 2\nMembers (points) = 5, 6, \n"
              "Cluster Number = 3;  Cluster Size = 2\nMembers (points) = 7, 8, \n");
}

// The evaluation file and the report lie beside their experiment, named up
// to the last "." of its own name: a "." in a folder's name or at the start
// of the file's name is none. Experiments in one folder keep their files
// apart, so each window's first evaluation empties only its own.
TEST_F(SpmcEvaluation, FilesLieBesideTheExperimentNamedAfterItsOwnName) {
    ASSERT_TRUE(wxMkdir(wxPath(dir.path("set.2"))));
    ASSERT_TRUE(wxMkdir(wxPath(dir.path("work"))));
    struct Case {
        const char* experiment;  // in the scratch folder; "run" in the working folder
        const char* evaluation;
        const char* report;
    };
    const Case cases[] = {
        {"set.2/run", "set.2/run_evaluate.txt", "set.2/run_T0.250000.pdf"},
        {"set.2/other", "set.2/other_evaluate.txt", "set.2/other_T0.250000.pdf"},
        {"set.2/.hidden", "set.2/.hidden_evaluate.txt", "set.2/.hidden_T0.250000.pdf"},
        {"set.2/.hidden.txt", "set.2/.hidden_evaluate.txt", "set.2/.hidden_T0.250000.pdf"},
        {"set.2/run.1.txt", "set.2/run.1_evaluate.txt", "set.2/run.1_T0.250000.pdf"},
        {"work/run", "work/run_evaluate.txt", "work/run_T0.250000.pdf"},
    };
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxPath(dir.path("work"))));
    std::vector<MirsaDia1Frame*> windows;
    for (const Case& c : cases) {
        experiment("eight_points.txt", c.experiment);
        const std::string name = c.experiment;
        windows.push_back(open(name.rfind("work/", 0) == 0 ? name.substr(5) : dir.path(name)));
    }
    for (MirsaDia1Frame* w : windows) evaluate(w, 1);
    evaluate(windows.front(), 0);  // appends to its own file only
    const std::string block = fixtureText("eight_points_T0.25_evaluate.txt");
    // ".hidden" and ".hidden.txt" share their names, the last window's block.
    EXPECT_EQ(readFile(dir.path(cases[0].evaluation)), block + fixtureText("eight_points_T0.1_evaluate.txt"));
    // The relative path's report is handed over as it is named.
    std::set<wxString> reports = {wxPath(dir.path("set.2/run_T0.100000.pdf"))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experiment);
        if (&c != &cases[0]) {
            EXPECT_EQ(readFile(dir.path(c.evaluation)), block);
        }
        EXPECT_TRUE(wxFileExists(wxPath(dir.path(c.report))));
        const std::string report = c.report;
        reports.insert(report.rfind("work/", 0) == 0 ? wxPath(report.substr(5)) : wxPath(dir.path(report)));
    }
    std::set<wxString> handedOver;
    // The openers run at once, their records may interleave: all arguments.
    for (const std::vector<wxString>& call : opener.calls(m_opened))
        handedOver.insert(call.begin(), call.end());
    EXPECT_EQ(handedOver, reports);
    ASSERT_TRUE(wxSetWorkingDirectory(cwd));
    EXPECT_EQ(namesIn(dir.path("")), (std::set<std::string>{"set.2", "work"}));
    EXPECT_EQ(namesIn(dir.path("work")),
              (std::set<std::string>{"run", "run_evaluate.txt", "run_T0.250000.pdf"}));
    EXPECT_EQ(namesIn(dir.path("set.2")).size(), 5u + 4u + 4u + 1u);
}

TEST_F(SpmcEvaluation, ReportShowsTitleTemperatureAndMembers_AndIsHandedOverAsOneArgument) {
    // Blanks, quotes, ";" and "$()" in the folder reach the opener unchanged.
    const std::string folder = dir.path("it's a \"test\"; $(touch hacked)");
    ASSERT_TRUE(wxMkdir(wxPath(folder)));
    const std::string path = folder + "/eight_points.txt";
    spmc_test::writeFile(path, fixtureText("eight_points.txt"));
    MirsaDia1Frame* f = open(path);
    evaluate(f, 1);
    const std::string report = folder + "/eight_points_T0.250000.pdf";
    const auto calls = opener.calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<wxString>{wxPath(report)}));
    EXPECT_FALSE(wxFileExists("hacked"));
    EXPECT_FALSE(wxFileExists(wxPath(dir.path("hacked"))));

    const std::string text = pdfText(report);
    for (const char* expected : {"Superparamagnetic Clustering", "T = 0.250000", "1, 3, 5, 7", "2, 6, 4, 8",
                                 "Parameters:", "k nearest neighbors = 5"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

TEST_F(SpmcEvaluation, NoPointsWritesTheTemperatureLineAndAnEmptyTable) {
    const std::string path = dir.path("no_points.txt");
    spmc_test::writeFile(path, spmc_test::experiment({"0.5 0"}, {}));
    MirsaDia1Frame* f = open(path);
    ASSERT_EQ(SpmcWindowProbe(f).temperatureBox()->GetCount(), 1u);
    evaluate(f, 0);
    EXPECT_EQ(readFile(dir.path("no_points_evaluate.txt")), "\nTemperature = 0.500000\n");
    const std::string text = pdfText(dir.path("no_points_T0.500000.pdf"));
    EXPECT_NE(text.find("Cluster number"), std::string::npos) << text;
    EXPECT_EQ(opener.calls(1).size(), 1u);
}

// A text that reads exactly as an item is taken as that item, typed or
// left beside an earlier choice; any other text writes nothing, and the next
// evaluation is still the window's first.
TEST_F(SpmcEvaluation, TypedTextIsTakenOnlyWhenItReadsExactlyAsAnItem) {
    const std::string path = experiment("eight_points.txt", "eight_points.txt");
    const std::string evaluation = dir.path("eight_points_evaluate.txt");
    const std::vector<wxString> summary = {"At temperature = 0.250000 there are", "2 cluster(s) with size 4"};
    struct Case {
        const char* typed;
        int chosenBefore;  // item chosen before typing, or -1
        bool taken;
    };
    const Case cases[] = {
        {"Temperature", -1, false}, {"0.25", -1, false},      {"0.250000 ", -1, false}, {" 0.250000", -1, false},
        {"0.2500000", -1, false},   {"", -1, false},          {"0.250000", 0, true},    {"0.100000x", 1, false},
        {"0.250000", -1, true},
    };
    for (const Case& c : cases) {
        spmc_test::writeFile(evaluation, "kept\n");
        MirsaDia1Frame* f = open(path);
        const SpmcWindowProbe window(f);
        if (c.chosenBefore >= 0) spmc_test::chooseTemperature(f, c.chosenBefore);
        window.summary()->Clear();
        dialogs::reset();
        window.temperatureBox()->SetValue(c.typed);  // as typed: the choice is dropped
        EXPECT_EQ(window.temperatureBox()->GetSelection(), wxNOT_FOUND) << c.typed;
        spmc_test::pressEvaluate(f);
        if (c.taken) {
            ++m_opened;
            EXPECT_TRUE(dialogs::messages().empty()) << c.typed;
            EXPECT_EQ(readFile(evaluation), fixtureText("eight_points_T0.25_evaluate.txt")) << c.typed;
            EXPECT_EQ(window.temperatureBox()->GetSelection(), 1) << c.typed;
            const wxArrayString lines = window.summary()->GetStrings();
            EXPECT_EQ(std::vector<wxString>(lines.begin(), lines.end()), summary) << c.typed;
            std::remove(dir.path("eight_points_T0.250000.pdf").c_str());
        } else {
            EXPECT_EQ(dialogs::messages(), (std::vector<wxString>{"Please choose some temperature"})) << c.typed;
            EXPECT_EQ(dialogs::shown().at(0).caption, "Message");
            EXPECT_EQ(readFile(evaluation), "kept\n") << c.typed;
            EXPECT_EQ(window.summary()->GetCount(), 0u) << c.typed;
            EXPECT_EQ(window.firstEvaluationEmpties(), true) << c.typed;
        }
        EXPECT_EQ(namesIn(dir.path("")), (std::set<std::string>{"eight_points.txt", "eight_points_evaluate.txt"}))
            << c.typed;
    }
    EXPECT_EQ(opener.calls(m_opened).size(), m_opened);

    // A text left unchanged after a choice is that choice; of two items that
    // read alike, the chosen one.
    spmc_test::ScratchDir twins;
    const std::string same = twins.path("twins.txt");
    spmc_test::writeFile(same, spmc_test::experiment({"1e-05 1", "1.0000001e-05 1"}, {"1 2 "}));
    MirsaDia1Frame* g = open(same);
    const SpmcWindowProbe window(g);
    spmc_test::chooseTemperature(g, 1);
    ASSERT_EQ(window.temperatureBox()->GetValue(), "0.000010");
    EXPECT_EQ(window.temperatureBox()->GetSelection(), 1);
    spmc_test::pressEvaluate(g);
    ++m_opened;
    EXPECT_EQ(readFile(twins.path("twins_evaluate.txt")),
              "\nTemperature = 0.000010\nCluster Number = 2;  Cluster Size = 1\nMembers (points) = 1, \n");
}

// A temperature text of hundreds of digits is still the key of the block;
// the report's name it makes is too long for a file name: the report is
// refused with a message, and the window goes on.
TEST_F(SpmcEvaluation, OverLongTemperatureTextNamesNoReport_TheBlockIsWritten) {
    const std::string path = dir.path("huge.txt");
    spmc_test::writeFile(path, spmc_test::experiment({"0.5 1", "1e308 1"}, {"1 1 "}));
    MirsaDia1Frame* f = open(path);
    const std::string whole = SpmcWindowProbe(f).dataSet()->tables().temperatureText(1);
    {
        LogCapture log;
        evaluate(f, 1);
        EXPECT_TRUE(log.errors.empty());
        ASSERT_EQ(dialogs::messages().size(), 1u);
        EXPECT_TRUE(dialogs::messages()[0].StartsWith("The report could not be saved as"));
        EXPECT_TRUE(dialogs::messages()[0].EndsWith("(File name too long).")) << dialogs::messages()[0];
    }
    dialogs::reset();
    EXPECT_EQ(readFile(dir.path("huge_evaluate.txt")),
              "\nTemperature = " + whole + "\nCluster Number = 1;  Cluster Size = 1\nMembers (points) = 1, \n");
    EXPECT_EQ(namesIn(dir.path("")), (std::set<std::string>{"huge.txt", "huge_evaluate.txt"}));
    evaluate(f, 0);  // the window goes on
    EXPECT_TRUE(wxFileExists(wxPath(dir.path("huge_T0.500000.pdf"))));
}

// A first write that fails (here: the file size limit, as a full disk)
// leaves the earlier file whole and no temporary file; the window says so in
// a box, the report is still written and opened, and the next evaluation
// empties again.
TEST_F(SpmcEvaluation, FailedFirstWriteKeepsTheEarlierFileAndSaysSo) {
    const std::string path = experiment("eight_points.txt", "eight_points.txt");
    const std::string evaluation = dir.path("eight_points_evaluate.txt");
    const std::string earlier(4000, 'e');
    spmc_test::writeFile(evaluation, earlier);
    {
        file_faults::FileSizeLimit limit(20);
        const spmc::EvaluationWrite written = spmc::writeEvaluation(evaluation, std::string(100, 'x'), true);
        EXPECT_EQ(spmc::evaluationFailureText(evaluation, written),
                  "The evaluation file \"" + evaluation + "\" could not be written (File too large).\n"
                  "What it held before is kept.");
    }
    EXPECT_EQ(readFile(evaluation), earlier);

    // The window: its evaluation file is a folder, which no write can replace.
    const std::string blocked = dir.path("blocked.txt");
    spmc_test::writeFile(blocked, fixtureText("eight_points.txt"));
    ASSERT_TRUE(wxMkdir(wxPath(dir.path("blocked_evaluate.txt"))));
    MirsaDia1Frame* g = open(blocked);
    LogCapture log;
    evaluate(g, 1);
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The evaluation file \"" + wxPath(dir.path("blocked_evaluate.txt")) +
                                    "\" could not be written (Is a directory).\nWhat it held before is kept."});
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(wxDirExists(wxPath(dir.path("blocked_evaluate.txt"))));
    EXPECT_TRUE(wxFileExists(wxPath(dir.path("blocked_T0.250000.pdf"))));
    EXPECT_EQ(opener.calls(1).size(), 1u);
    EXPECT_EQ(SpmcWindowProbe(g).firstEvaluationEmpties(), true);
    EXPECT_EQ(namesIn(dir.path("")), (std::set<std::string>{"eight_points.txt", "eight_points_evaluate.txt",
                                                             "blocked.txt", "blocked_evaluate.txt",
                                                             "blocked_T0.250000.pdf"}));
}

// An evaluation file that is no regular file is refused at once, whether
// the block replaces or appends: a FIFO without a reader is not waited on,
// nor is a FIFO that is read, a device or a folder written to.
TEST(SpmcEvaluationFile, WhatIsNoRegularFileIsRefusedUnwritten) {
    spmc_test::ScratchDir dir;
    const file_faults::NotRegularFiles refused(dir.folder());
    ASSERT_TRUE(refused.made());
    for (bool replace : {true, false}) {
        for (const auto& e : refused.entries()) {
            SCOPED_TRACE(e.name + (replace ? ", replaced" : ", appended"));
            const spmc::EvaluationWrite written = spmc::writeEvaluation(e.path, "\nTemperature = 1\n", replace);
            EXPECT_EQ(written.failure.kind, krv::FailureKind::NotRegularFile);
            EXPECT_EQ(spmc::evaluationFailureText(e.path, written),
                      "The evaluation file \"" + e.path + "\" could not be written (" + e.reason + ")." +
                          (replace ? "\nWhat it held before is kept." : ""));
        }
    }
    EXPECT_TRUE(refused.untouched());
}

// An append that a full disk cuts short (here: a file size limit that lets
// ten bytes of the block in) is taken back: the file keeps exactly what it
// held, the box says so, and the next evaluation appends a whole block.
TEST_F(SpmcEvaluation, AnAppendCutShortIsTakenBackAndSaidSo) {
    const std::string path = experiment("eight_points.txt", "eight_points.txt");
    const std::string evaluation = dir.path("eight_points_evaluate.txt");
    const std::string block = fixtureText("eight_points_T0.25_evaluate.txt");
    MirsaDia1Frame* f = open(path);
    evaluate(f, 1);
    // Earlier evaluations of many kilobytes: more than the report needs, so
    // that the limit fails the evaluation file alone.
    const std::string earlier = block + std::string(20000, 'e') + "\n";
    spmc_test::writeFile(evaluation, earlier);
    {
        file_faults::FileSizeLimit limit(earlier.size() + 10);
        evaluate(f, 1);
    }
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The evaluation file \"" + wxPath(evaluation) +
                                    "\" could not be written (File too large).\n"
                                    "It was cut back to its length before this evaluation."});
    // Byte for byte, without printing 20 kB on a mismatch.
    const auto sameBytes = [](const std::string& got, const std::string& want) {
        return got == want ? testing::AssertionSuccess()
                           : testing::AssertionFailure() << got.size() << " bytes, not " << want.size();
    };
    EXPECT_TRUE(sameBytes(readFile(evaluation), earlier));
    EXPECT_TRUE(wxFileExists(wxPath(dir.path("eight_points_T0.250000.pdf"))));
    EXPECT_EQ(opener.calls(2).size(), 2u);

    evaluate(f, 1);
    EXPECT_TRUE(sameBytes(readFile(evaluation), earlier + block));
}

// When the evaluation file and the report both fail, one box holds both
// reasons in its text, and no report is handed to the desktop.
TEST_F(SpmcEvaluation, BothFailuresAreNamedInOneBox) {
    const std::string path = experiment("eight_points.txt", "eight_points.txt");
    const std::string evaluation = dir.path("eight_points_evaluate.txt");
    const std::string report = dir.path("eight_points_T0.250000.pdf");
    ASSERT_TRUE(wxMkdir(wxPath(evaluation)));
    ASSERT_TRUE(wxMkdir(wxPath(report)));
    MirsaDia1Frame* f = open(path);
    LogCapture log;
    spmc_test::chooseTemperature(f, 1);
    spmc_test::pressEvaluate(f);
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The evaluation file \"" + wxPath(evaluation) +
                                    "\" could not be written (Is a directory).\nWhat it held before is kept.\n"
                                    "The report could not be saved as \"" + wxPath(report) + "\" (Is a directory)."});
    EXPECT_EQ(dialogs::shown().size(), 1u);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(opener.calls(0).empty());
    EXPECT_TRUE(wxDirExists(wxPath(evaluation)) && wxDirExists(wxPath(report)));
}

// Evaluate's one box joins every failure of one press: the evaluation
// file's, what the PDF library refused (here a real refusal of the layer: a
// font size beyond the library's), and the report's save (a real one: its
// name taken by a folder), each on its own line, in that order; nothing
// goes to the toolkit's log, which would show a box of its own.
TEST(SpmcEvaluationBox, EveryFailureOfOnePressIsNamedInOneText) {
    spmc_test::ScratchDir dir;
    ASSERT_TRUE(wxMkdir(wxPath(dir.path("taken.pdf"))));
    const wxString report = wxPath(dir.path("taken.pdf"));
    LogCapture log;
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Arial", "", 700);
    doc.Cell(30, 6, "x");
    const krv::Failure refused = doc.TakeFailure();
    const krv::Failure notSaved = doc.SaveAsFile(dir.path("taken.pdf"));
    ASSERT_EQ(refused.detail, "The PDF document could not draw a cell: the font size is out of range.");
    ASSERT_EQ(notSaved.error, EISDIR);

    const wxString evaluation = "The evaluation file \"e\" could not be written (Is a directory).";
    const wxString refusal = wxString::FromUTF8(refused.detail);
    const wxString saving = "The report could not be saved as \"" + report + "\" (Is a directory).";
    struct Case {
        bool evaluationFailed, pdfRefused, saveFailed;
        wxString box;
    };
    const Case cases[] = {
        {false, false, false, ""},
        {false, true, false, refusal},
        {false, false, true, saving},
        {true, true, false, evaluation + "\n" + refusal},
        {false, true, true, refusal + "\n" + saving},
        {true, true, true, evaluation + "\n" + refusal + "\n" + saving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ReportSaving saved;
        if (c.pdfRefused) saved.writing = refused;
        if (c.saveFailed) saved.saving = notSaved;
        EXPECT_EQ(EvaluationFailuresText(c.evaluationFailed ? evaluation : wxString(), report, saved), c.box);
    }
    EXPECT_TRUE(log.errors.empty());
}

// The label exchange pass at the window's scale, against its literal form,
// on generated columns with many ties and with gaps.
TEST(SpmcClusters, MemberOrderMatchesTheLiteralLabelSort) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int n = std::uniform_int_distribution<int>(1, 150)(random);
        const int m = std::uniform_int_distribution<int>(1, 10)(random);
        std::vector<int> labels(n);
        for (int& l : labels) l = std::uniform_int_distribution<int>(1, m)(random);
        // Labels 1..M without gaps, as the engine writes them.
        std::vector<int> present(m + 1, 0);
        for (int l : labels) present[l] = 1;
        std::vector<int> renumber(m + 1, 0);
        for (int l = 1, next = 1; l <= m; ++l)
            if (present[l]) renumber[l] = next++;
        for (int& l : labels) l = renumber[l];

        ASSERT_EQ(spmc_test::clusterDifference(labels), "") << "round " << round;
    }
    // Gaps, zero and huge labels: every label that occurs is one cluster.
    const std::vector<spmc::Cluster> gaps = spmc::evaluateColumn({7, 2000000000, 7, 0});
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(gaps[0].label, 0);
    EXPECT_EQ(gaps[1].members, "3, 1, ");  // the pass's own order
    EXPECT_EQ(gaps[2].label, 2000000000);
    EXPECT_TRUE(spmc::evaluateColumn({}).empty());
}

}  // namespace
