// The main window's commands that leave the experiment as it is: Results
// with the SC report, Info, About and Close, given as a user gives them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "MirsaDiagram1.h"
#include "MirsaDiagram2.h"
#include "reports/report_support.h"
#include "sc_lines.h"
#include "support/opener_stub.h"
#include "views/support/spmc_window_probe.h"
#include "views/support/tree_window_probe.h"
#include "workflow_driver.h"

namespace {

using namespace workflow;
using workbench_test::FrameTest;

const char* const kNoResults =
    "There are no results to be displayed.\n"
    "Please create a new experiment and start the algorithm or open some stored experiment.";
const char* const kNoExperiment =
    "There is no current experiment.\n"
    "Please save the experiment and start the algorithm, or open some stored experiment.";
const char* const kInfo = "Further information and a tutorial can be found in the file 'help.pdf'";

// Everything in a folder, by name.
std::set<std::string> listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string pdfText(const std::string& path) {
    return krvtest::runForOutput({"pdftotext", "-raw", path, "-"}).output;
}

// This test binary, or a copy of it, running one of its own tests that
// skips unless the variable is set; what it writes is kept for the message.
krvtest::ProgramRun runChild(const std::vector<std::string>& argv, const std::string& variable) {
    krvtest::ProgramOptions options;
    options.captureOutput = options.captureErrors = true;
    options.environment = {{variable, "1"}};
    return krvtest::runProgram(argv, options);
}

// The accelerator as the user presses it, with the keyboard in the window.
void pressAlt(MyFrame* f, char key) {
    wxTextCtrl* const field = FrameProbe(f).field(KNEAR);
    wxUIActionSimulator sim;
    sim.MouseMove(field->GetScreenRect().GetTopLeft() + wxPoint(3, 3));
    field->SetFocus();
    workbench_test::settle();
    sim.Char(key, wxMOD_ALT);
    workbench_test::settle();
}

TEST(HelpPath, IsHelpPdfInTheExecutablesFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tool/bin/app", "/opt/tool/bin/help.pdf"},
        {"/home/u/a/b/c/d/krv-clustering", "/home/u/a/b/c/d/help.pdf"},
        {"/krv-clustering", "/help.pdf"},
        {"/opt/tool.2/krv", "/opt/tool.2/help.pdf"},
    };
    for (const auto& [executable, help] : cases)
        EXPECT_EQ(krv::helpDocumentPath(executable), help) << executable;
}

class Results : public FrameTest {
protected:
    // A copy of the matrix in the temporary folder, which "Load matrix" then
    // makes the working folder: a stray ".pdf" would show up there.
    void loadMatrix() {
        load(frame, fixture(temp, "points16.txt"));
    }
    // Save and Start of the method on the matrix, with a minimal cluster size
    // that lets the 16 points split.
    void run(bool sequential) {
        (sequential ? probe.scButton() : probe.spmcButton())->SetValue(true);
        edit(frame, probe.field(MINS), "3");
        loadMatrix();
        save(frame, experiment);
        start(frame);
        ASSERT_EQ(dialogs::messages(), std::vector<wxString>{});
        ASSERT_GT(readFile(experiment).size(), 300u) << "no results section";
        dialogs::reset();
    }
    size_t topLevelWindows() const { return wxTopLevelWindows.GetCount(); }

    ScratchDir temp;
    const std::string experiment = temp.path("run1.txt");
    const std::string report = temp.path("run1.pdf");
};

struct NoResultsCase {
    const char* name;
    bool openThenNew;
};

void PrintTo(const NoResultsCase& c, std::ostream* os) { *os << c.name; }

class NoResults : public Results, public testing::WithParamInterface<NoResultsCase> {};

// Neither Results item enabled: the box, no window, no file; the disabled
// items' accelerators do nothing at all.
TEST_P(NoResults, ResultsShowsTheBoxAndOpensNothing) {
    if (GetParam().openThenNew) {
        const std::string stored = temp.path("stored.txt");
        writeFile(stored, fixtureBytes("sc_experiment.txt"));
        open(frame, stored);
        ASSERT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
        workbench_test::chooseMenu(frame, Menu_File_NewExperiment);
        dialogs::reset();
    }
    const size_t windows = topLevelWindows();
    const auto files = listing(temp.path(""));
    workbench_test::click(probe.resultsButton());
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{kNoResults});
    EXPECT_EQ(dialogs::shown().front().caption, "Message");

    dialogs::reset();
    pressAlt(frame, '5');
    pressAlt(frame, '6');
    EXPECT_TRUE(dialogs::shown().empty());
    EXPECT_EQ(topLevelWindows(), windows);
    EXPECT_EQ(listing(temp.path("")), files);
}

INSTANTIATE_TEST_SUITE_P(States, NoResults,
                         testing::Values(NoResultsCase{"AtStart", false},
                                         NoResultsCase{"AfterOpenAndNew", true}),
                         [](const testing::TestParamInfo<NoResultsCase>& i) { return i.param.name; });

// The node lines of an experiment file's SC section.
std::vector<std::string> nodeLines(const std::string& experiment) {
    std::istringstream in(experiment);
    std::vector<std::string> nodes;
    bool results = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "[Results]") results = true;
        else if (results && line.find(':') != std::string::npos) nodes.push_back(line);
    }
    return nodes;
}

// "21: Size=6, T_ferro=0.06, s_T=0.545455" as its report row reads: "21 6 0.06 0.545455".
std::string rowOf(const std::string& node) {
    std::string row = node.substr(0, node.find(':'));
    for (size_t eq = node.find('='); eq != std::string::npos; eq = node.find('=', eq + 1))
        row += " " + node.substr(eq + 1, node.find(',', eq) - eq - 1);
    return row;
}

void expectReportShowsTheTree(const std::string& report, const std::string& experiment) {
    const std::string text = pdfText(report);
    ASSERT_NE(text.find("Sequential Clustering"), std::string::npos);
    const std::vector<std::string> nodes = nodeLines(experiment);
    ASSERT_GE(nodes.size(), 3u) << "the tree should split";
    size_t at = text.find("Cluster Size T ferro T cl ST Members");
    ASSERT_NE(at, std::string::npos) << text;
    for (const std::string& node : nodes) {
        const std::string row = rowOf(node);
        at = text.find(row, at);
        ASSERT_NE(at, std::string::npos) << "row \"" << row << "\" of " << node << "\n" << text;
    }
}

// Every way to the SC results opens one more tree window on the experiment
// file and writes the report anew from it, beside it, asking nothing.
TEST_F(Results, AfterAnScRunEveryPressOpensATreeAndRewritesTheReport) {
    run(true);
    ASSERT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
    const std::string written = readFile(experiment);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [&] { workbench_test::click(probe.resultsButton()); }},
        {"menu item", [&] { workbench_test::chooseMenu(frame, Menu_Results_ShowDiagr2); }},
        {"Alt-6", [&] { pressAlt(frame, '6'); }},
        {"button again", [&] { workbench_test::click(probe.resultsButton()); }},
    };
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    std::vector<MirsaDia2Frame*> trees;
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        if (fs::exists(report)) fs::last_write_time(report, old);
        const size_t windows = topLevelWindows();
        press();
        ASSERT_EQ(topLevelWindows(), windows + 1);
        auto* tree = dynamic_cast<MirsaDia2Frame*>(wxTopLevelWindows.GetLast()->GetData());
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->IsShown());
        EXPECT_EQ(tree->GetParent(), nullptr);
        const krv::FilePath& path = TreePanelProbe(TreeWindowProbe(tree).panel()).path();
        EXPECT_EQ(path.bytes(), experiment);
        EXPECT_EQ(path.text(), wxPath(experiment));
        trees.push_back(tree);
        EXPECT_TRUE(dialogs::shown().empty());
        ASSERT_TRUE(fs::exists(report));
        EXPECT_GT(fs::last_write_time(report), old);
        expectReportShowsTheTree(report, written);
    }
    EXPECT_EQ(readFile(experiment), written);
    EXPECT_EQ(listing(temp.path("")),
              (std::set<std::string>{"points16.txt", "run1.txt", "run1.pdf"}));
    for (MirsaDia2Frame* tree : trees) tree->Destroy();
    wxTheApp->ProcessIdle();
}

// Every way to the SPMC results opens one more result window on the
// experiment file, and writes nothing.
TEST_F(Results, AfterAnSpmcRunEveryPressOpensOneMoreWindow) {
    run(false);
    ASSERT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr1));
    const std::string written = readFile(experiment);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [&] { workbench_test::click(probe.resultsButton()); }},
        {"menu item", [&] { workbench_test::chooseMenu(frame, Menu_Results_ShowDiagr1); }},
        {"Alt-5", [&] { pressAlt(frame, '5'); }},
    };
    std::vector<MirsaDia1Frame*> opened;
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        const size_t windows = topLevelWindows();
        press();
        ASSERT_EQ(topLevelWindows(), windows + 1);
        auto* window = dynamic_cast<MirsaDia1Frame*>(wxTopLevelWindows.GetLast()->GetData());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(window->GetParent(), nullptr);
        const SpmcWindowProbe probe(window);
        EXPECT_EQ(probe.experimentPath().bytes(), experiment);
        EXPECT_EQ(probe.experimentPath().text(), wxPath(experiment));
        EXPECT_GT(probe.temperatureBox()->GetCount(), 0u) << "it reads the experiment's results";
        opened.push_back(window);
    }
    EXPECT_TRUE(dialogs::shown().empty());
    EXPECT_EQ(readFile(experiment), written);
    EXPECT_EQ(listing(temp.path("")), (std::set<std::string>{"points16.txt", "run1.txt"}));
    for (MirsaDia1Frame* window : opened) window->Destroy();
    wxTheApp->ProcessIdle();
}

// A Save cancelled after a run empties the experiment path and leaves the
// Results item: the commands refuse instead of reading "" and writing ".pdf".
TEST_F(Results, WithoutACurrentExperimentTheCommandsRefuse) {
    for (bool sequential : {false, true}) {
        SCOPED_TRACE(sequential ? "SC" : "SPMC");
        dialogs::reset();
        workbench_test::chooseMenu(frame, Menu_File_NewExperiment);
        run(sequential);
        dialogs::answerFileCancel();
        workbench_test::click(probe.saveButton());
        ASSERT_EQ(probe.experimentPath()->GetLabelText(), "");
        const int item = sequential ? Menu_Results_ShowDiagr2 : Menu_Results_ShowDiagr1;
        ASSERT_TRUE(resultsEnabled(frame, item));
        dialogs::reset();

        workbench_test::click(probe.resultsButton());
        workbench_test::chooseMenu(frame, item);
        EXPECT_EQ(dialogs::messages(), (std::vector<wxString>{kNoExperiment, kNoExperiment}));
        EXPECT_EQ(listing(temp.path("")), (std::set<std::string>{"points16.txt", "run1.txt"}));
        EXPECT_FALSE(fs::exists(".pdf"));
    }
}

// A report that cannot be written is logged; the tree window opens, nothing
// else changes and no box interrupts the user.
TEST_F(Results, AnScReportThatCannotBeWrittenIsLogged) {
    run(true);
    fs::create_directory(report);  // the report's name is taken by a folder
    const std::string written = readFile(experiment);
    LogCapture log;
    const size_t windows = topLevelWindows();
    workbench_test::click(probe.resultsButton());
    ASSERT_EQ(topLevelWindows(), windows + 1) << "the tree window opens all the same";
    wxTopLevelWindows.GetLast()->GetData()->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(dialogs::shown().empty());
    // The whole line, its reason included, after the log's time and level.
    ASSERT_EQ(log.errors.size(), 1u);
    const wxString notSaved = "The report could not be saved as \"" + wxPath(report) + "\" (Is a directory).";
    EXPECT_TRUE(log.errors[0].EndsWith("Error: " + notSaved)) << log.errors[0];
    EXPECT_TRUE(fs::is_directory(report));
    EXPECT_EQ(readFile(experiment), written);
}

// Runs a step at the next modal box, before the script answers it: what the
// user may do while a box waits.
class AtTheNextBox : public wxModalDialogHook {
public:
    explicit AtTheNextBox(std::function<void()> step) : m_step(std::move(step)) { Register(); }
    int Enter(wxDialog*) override {
        if (m_step) std::exchange(m_step, nullptr)();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void()> m_step;
};

// The boxes of the tree window, and the report's own.
const char* const kNotOpened = "File is not opened";
const wxString kTooLarge = "The file is larger than 256 MB.\nNo clustering tree is read from it.";
const wxString kTooMany = "The file holds more than 8000 tree nodes.\nOnly the first 8000 are shown.";
wxString notWritten(const std::string& report, const std::string& experiment, const char* reason) {
    return "The report was not written: the experiment file could not be read (" + wxString(reason) +
           ").\nExperiment file: " + wxPath(experiment) + "\nReport: " + wxPath(report);
}

// A report that would hold less than the experiment, or nothing of it, is
// not saved: the earlier one stays byte for byte, and the command shows one
// box for the fault, the tree window's where it has said it, else the
// report's, naming the file and why; standard error has a trace line.
TEST_F(Results, AReportThatCannotReadTheExperimentKeepsTheEarlierOne) {
    run(true);
    const std::string ran = readFile(experiment);
    struct Case {
        const char* name;
        std::function<void(const std::string& stored, const std::string& folder)> change;
        wxString windowBox;  // the tree window's box, if it shows one
        const char* reason;  // the report's box names this reason, if it shows one
        bool folderGone = false;
        std::function<void(const std::string& stored)> whileTheWindowAsks = nullptr;
    };
    const Case cases[] = {
        {"the file deleted", [](const std::string& stored, const std::string&) { fs::remove(stored); },
         kNotOpened, nullptr},
        {"its folder deleted", [](const std::string&, const std::string& folder) { fs::remove_all(folder); },
         kNotOpened, nullptr, true},
        {"a folder in its place",
         [](const std::string& stored, const std::string&) {
             fs::remove(stored);
             fs::create_directory(stored);
         },
         kNotOpened, nullptr},
        {"SPMC results in its place",
         [](const std::string& stored, const std::string&) { writeFile(stored, fixtureBytes("spmc_experiment.txt")); },
         "", "no \"[Results]\" line"},
        {"its header cut short",
         [](const std::string& stored, const std::string&) {
             writeFile(stored, "[Results]\n0: Size=2, T_ferro=0.04\n1, 2, \n");
         },
         "", "its header has only 3 of its 16 lines"},
        {"larger than the tree reads",
         [](const std::string& stored, const std::string&) {
             fs::resize_file(stored, std::uintmax_t(krv::maxTreeFileBytes) + 1);  // a hole after the text
         },
         kTooLarge, nullptr},
        {"deleted once the tree window read it",
         [](const std::string& stored, const std::string&) {
             std::string nodes = krvtest::readFile(stored);
             nodes.resize(nodes.find("[Results]\n") + 10);
             for (int i = 1; i <= krv::maxTreeNodes + 1; ++i)
                 nodes += std::to_string(i) + ": Size=2, T_ferro=0.04\n1, 2, \n";
             writeFile(stored, nodes);
         },
         kTooMany, "No such file or directory", false,
         [](const std::string& stored) { fs::remove(stored); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = temp.path(c.name);
        fs::create_directory(folder);
        const std::string stored = folder + "/run1.txt", storedReport = folder + "/run1.pdf";
        writeFile(stored, ran);
        open(frame, stored);
        ASSERT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
        workbench_test::click(probe.resultsButton());
        wxTopLevelWindows.GetLast()->GetData()->Destroy();
        wxTheApp->ProcessIdle();
        const std::string earlier = readFile(storedReport);
        ASSERT_EQ(earlier.rfind("%PDF-", 0), 0u);
        expectReportShowsTheTree(storedReport, ran);

        c.change(stored, folder);
        auto left = fs::exists(folder) ? listing(folder) : std::set<std::string>{};
        if (c.whileTheWindowAsks) left.erase("run1.txt");
        dialogs::reset();
        LogCapture log;
        std::unique_ptr<AtTheNextBox> step;
        if (c.whileTheWindowAsks) step = std::make_unique<AtTheNextBox>([&] { c.whileTheWindowAsks(stored); });
        const size_t windows = topLevelWindows();
        testing::internal::CaptureStderr();
        workbench_test::click(probe.resultsButton());
        const std::string traced = testing::internal::GetCapturedStderr();
        ASSERT_EQ(topLevelWindows(), windows + 1) << "the tree window opens all the same";
        wxTopLevelWindows.GetLast()->GetData()->Destroy();
        wxTheApp->ProcessIdle();

        std::vector<wxString> boxes;
        if (!c.windowBox.empty()) boxes.push_back(c.windowBox);
        if (c.reason) boxes.push_back(notWritten(storedReport, stored, c.reason));
        EXPECT_EQ(dialogs::messages(), boxes);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_NE(traced.find("not written"), std::string::npos) << traced;
        if (c.folderGone) {
            EXPECT_FALSE(fs::exists(folder));
        } else {
            EXPECT_TRUE(readFile(storedReport) == earlier) << "the earlier report, byte for byte";
            EXPECT_EQ(listing(folder), left);
        }
    }
}

// A stored SC experiment that was never run has its results header and no
// node line: its report is written, with the parameters and a table of no
// nodes, as the tree window shows no node.
TEST_F(Results, ANeverRunScExperimentGivesAReportOfNoNodes) {
    const std::string stored = temp.path("never run.txt"), storedReport = temp.path("never run.pdf");
    std::string header = fixtureBytes("sc_experiment.txt");
    header.resize(header.find("[Results]\n") + 10);
    writeFile(stored, header);
    writeFile(storedReport, "an earlier report");
    open(frame, stored);
    ASSERT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
    dialogs::reset();
    LogCapture log;
    workbench_test::click(probe.resultsButton());
    wxTopLevelWindows.GetLast()->GetData()->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(dialogs::shown().empty());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    const std::string text = pdfText(storedReport);
    const std::string table = "Cluster Size T ferro T cl ST Members";
    const size_t at = text.find(table);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("Parameters:"), std::string::npos) << text;
    EXPECT_NE(text.find("Tolerance = 5%"), std::string::npos) << text;
    EXPECT_EQ(text.find_first_not_of("\n\f", at + table.size()), std::string::npos) << text;
}

// The SC report lies beside its experiment, named up to the last "." of the
// experiment's own name, whatever the folders' names hold.
TEST_F(Results, TheScReportLiesBesideTheExperiment) {
    const std::pair<const char*, const char*> cases[] = {
        {"run", "run.pdf"},
        {".hidden", ".hidden.pdf"},
        {".hidden.txt", ".hidden.pdf"},
        {"run.1.txt", "run.1.pdf"},
    };
    const std::string folder = temp.path("set.2");
    fs::create_directory(folder);
    std::set<std::string> names;
    for (const auto& [experimentName, reportName] : cases) {
        SCOPED_TRACE(experimentName);
        const std::string stored = folder + "/" + experimentName;
        writeFile(stored, fixtureBytes("sc_experiment.txt"));
        open(frame, stored);
        ASSERT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
        workbench_test::click(probe.resultsButton());
        wxTopLevelWindows.GetLast()->GetData()->Destroy();
        wxTheApp->ProcessIdle();
        EXPECT_NE(pdfText(folder + "/" + reportName).find("Sequential Clustering"), std::string::npos);
        names.insert({experimentName, reportName});
    }
    EXPECT_EQ(listing(folder), names);
    EXPECT_EQ(listing(temp.path("")), std::set<std::string>{"set.2"});
}

using Help = FrameTest;

// "Info..." and the tool "Help": the box, then help.pdf beside the
// executable to the desktop as one argument.
TEST_F(Help, InfoShowsTheBoxAndHandsTheHelpDocumentToTheDesktop) {
    const wxString help = wxPath(krvtest::builtFile("help.pdf"));
    ASSERT_TRUE(wxFileExists(help)) << "the workbench's build writes it";
    for (int id : {Menu_Help_Info, Toolbar_help}) {
        SCOPED_TRACE(id);
        dialogs::reset();
        workbench_test::OpenerStub stub;
        workbench_test::chooseMenu(frame, id);
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{kInfo});
        EXPECT_EQ(dialogs::shown().size(), 1u);
        EXPECT_EQ(dialogs::shown().front().caption, "Message");
        EXPECT_EQ(stub.calls(), (std::vector<std::vector<wxString>>{{help}}));
    }
}

// Run as a child from a copy of this binary in a nested folder without a
// help document (KRV_HELP_CHILD set).
TEST_F(Help, ChildInfoWithoutHelpDocument) {
    if (!wxGetEnv("KRV_HELP_CHILD", nullptr)) GTEST_SKIP() << "runs only as the child below";
    workbench_test::chooseMenu(frame, Menu_Help_Info);
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{kInfo});
    EXPECT_EQ(dialogs::shown().size(), 1u);
}

// The executable's own folder as the system reports it, however deep; a
// missing document adds nothing to the box.
TEST(HelpFromANestedFolder, OnlyTheBoxAndThePathBesideTheExecutable) {
    ScratchDir temp;
    const fs::path folder = fs::path(temp.path("a")) / "b c" / "d";
    fs::create_directories(folder);
    const fs::path copy = folder / "results_test";
    fs::copy_file("/proc/self/exe", copy);
    fs::permissions(copy, fs::perms::owner_all);

    workbench_test::OpenerStub stub;
    const krvtest::ProgramRun child = runChild(
        {copy.string(), "--gtest_filter=Help.ChildInfoWithoutHelpDocument"}, "KRV_HELP_CHILD");
    EXPECT_EQ(child.status, 0) << child.output << child.errors;
    EXPECT_EQ(stub.calls(),
              (std::vector<std::vector<wxString>>{{wxPath((folder / "help.pdf").string())}}));
}

TEST_F(FrameTest, AboutShowsTheNameAndACopyright) {
    workbench_test::chooseMenu(frame, Minimal_About);
    ASSERT_EQ(dialogs::messages().size(), 1u);
    const wxString text = dialogs::messages().front();
    EXPECT_EQ(text.BeforeFirst('\n'), "This is a KRV-Clustering Application.");
    EXPECT_TRUE(text.AfterFirst('\n').StartsWith("Copyright ")) << text;
    EXPECT_FALSE(text.AfterFirst('\n').Contains("\n"));
    EXPECT_EQ(dialogs::shown().front().caption, "Message");
}

// "Close", from the menu or the button, closes the window in the forced way
// that no handler can veto, and writes nothing, also right after a run.
TEST(Close, ClosesTheMainWindowAtOnce) {
    const wxString cwd = wxGetCwd();
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "menu item");
        ScratchDir temp;
        MyFrame* frame = new MyFrame(MRS_APP_TITEL);
        const FrameProbe probe(frame);
        frame->Show(true);
        const std::string matrix = fixture(temp, "points16.txt"), experiment = temp.path("run.txt");
        load(frame, matrix);
        save(frame, experiment);
        start(frame);
        const std::string written = readFile(experiment);

        int closes = 0;
        bool couldVeto = true;
        frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
            ++closes;
            couldVeto = event.CanVeto();
            event.Skip();
        });
        if (button) workbench_test::click(probe.closeButton());
        else workbench_test::chooseMenu(frame, Menu_Exit);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(couldVeto);
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
        wxTheApp->ProcessIdle();
        EXPECT_EQ(wxTopLevelWindows.Find(frame), nullptr);
        EXPECT_TRUE(dialogs::messages().empty());
        EXPECT_EQ(readFile(experiment), written);
        EXPECT_EQ(listing(temp.path("")), (std::set<std::string>{"points16.txt", "run.txt"}));
        dialogs::reset();
        wxSetWorkingDirectory(cwd);  // "Load matrix" went into the folder that goes now
    }
}

// Run as a child below (KRV_CLOSE_CHILD set): an SPMC and a tree window
// opened from the main window, then Close; the toolkit's main loop must go
// on while they are open and end when the last of them has closed.
TEST(Close, ChildResultWindowsOutliveTheMainWindow) {
    if (!wxGetEnv("KRV_CLOSE_CHILD", nullptr)) GTEST_SKIP() << "runs only as the child below";
    ScratchDir temp;
    MyFrame* frame = new MyFrame(MRS_APP_TITEL);
    const FrameProbe probe(frame);
    frame->Show(true);
    for (const char* name : {"spmc_experiment.txt", "sc_experiment.txt"}) {
        const std::string stored = fixture(temp, name);
        open(frame, stored);
        workbench_test::click(probe.resultsButton());
    }
    ASSERT_EQ(wxTopLevelWindows.GetCount(), 3u);
    std::vector<wxWindow*> results;
    for (wxWindow* w : wxTopLevelWindows)
        if (w != frame) results.push_back(w);

    workbench_test::click(probe.closeButton());
    wxTheApp->ProcessIdle();
    ASSERT_EQ(wxTopLevelWindows.Find(frame), nullptr);
    ASSERT_EQ(wxTopLevelWindows.GetCount(), 2u) << "both result windows stay open";
    for (wxWindow* w : results) EXPECT_TRUE(w->IsShown());

    // The user closes the result windows one after the other while the main
    // loop runs; it ends by itself with the last one.
    wxTimer first, second;
    first.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { results[0]->Close(true); });
    second.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { results[1]->Close(true); });
    first.StartOnce(200);
    second.StartOnce(600);
    wxTheApp->SetExitOnFrameDelete(true);
    wxTheApp->OnRun();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
    dialogs::reset();
}

TEST(Close, ResultWindowsOutliveTheMainWindowAndTheLastEndsTheProgram) {
    const krvtest::ProgramRun child =
        runChild({"timeout", "60", "/proc/" + std::to_string(getpid()) + "/exe",
                  "--gtest_filter=Close.ChildResultWindowsOutliveTheMainWindow"},
                 "KRV_CLOSE_CHILD");
    EXPECT_EQ(child.status, 0) << child.output << child.errors;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

}  // namespace
