// Save and Open of experiment files: the save dialog and the header bytes,
// what Open takes from a file (line ends, method line, NT_Steps, short files),
// and what Save and Open refuse: files that cannot be written, paths with line
// breaks, matrices larger than the engine takes.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <wx/filedlg.h>
#include <wx/image.h>

#include "engine.h"
#include "file_selector.h"
#include "parameter_checks.h"
#include "reports/report_support.h"
#include "support/file_faults.h"
#include "workflow_driver.h"

namespace {

using namespace workflow;

struct SaveCase {
    const char* name;
    bool sequential;
    const char* defaultName;
    const char* methodAndResults;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveHeader : public workbench_test::FrameTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveHeader, OffersTheMethodsNameAndWritesTheFormAsTyped) {
    const SaveCase& c = GetParam();
    ScratchDir temp;
    const std::string path = temp.path("saved & kept.txt");  // "&" must not become a mnemonic
    writeFile(path, "an earlier experiment, longer than its new header\n" + std::string(2000, 'x'));
    if (c.sequential) probe.scButton()->SetValue(true);
    workbench_test::toggle(probe.changeValues());
    edit(frame, probe.field(KNEAR), " 7");
    edit(frame, probe.field(TMAX), "2.5");
    const std::string matrix = fixture(temp, "points16.txt");
    load(frame, matrix);
    save(frame, path);

    ASSERT_EQ(dialogs::shown().size(), 2u);  // the matrix selector, then the save dialog
    const dialogs::Shown& dialog = dialogs::shown()[1];
    EXPECT_EQ(dialog.kind, dialogs::Shown::File);
    EXPECT_EQ(dialog.caption, "Save file dialog");
    EXPECT_EQ(dialog.directory, "");
    EXPECT_EQ(dialog.filename, c.defaultName);
    EXPECT_EQ(dialog.wildcard, "Text files (*.txt)|*.txt");
    EXPECT_EQ(dialog.filterIndex, 0);
    EXPECT_EQ(dialog.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);

    EXPECT_EQ(readFile(path), "[Input]\n 7\n15\n4\n10\n200\n0.7\n0\n2.5\n110\n0.001\n5\n[Matrix]\n" +
                                  matrix + "\n" + c.methodAndResults);
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), wxPath(path));
    EXPECT_TRUE(probe.flags().m_Flag_SaveExperiment);
    EXPECT_FALSE(probe.changeValues()->GetValue());
    EXPECT_FALSE(probe.field(TMAX)->IsEnabled());
    EXPECT_TRUE(dialogs::messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SaveHeader,
    testing::Values(SaveCase{"Spmc", false, "spmc_experiment.txt",
                             "Superparamagnetic Clustering\n[Results 1]\n"},
                    SaveCase{"Sc", true, "sc_experiment.txt", "Sequential Clustering\n[Results]\n"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// Open starts here from a window that shows sequential clustering with its
// Results item enabled, "Change values" ticked and an edited first field.
struct OpenCase {
    const char* name;
    const char* eol;
    std::string nt;      // line 9
    std::string method;  // line 14
    int lines;           // of the header written, then the results
    std::string results;
    bool taken;  // the file counts as an experiment: the form takes it over
    bool sequential, spmcResults, scResults;
    int gauge;  // range and value of the progress bar
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kTexts = {" 7", "3", "4", "10", "50", "0.7",
                                         "0",  "1", "120", "0.001", "5"};

std::string experimentFile(const OpenCase& c) {
    std::vector<std::string> all = {"[Input]"};
    for (std::size_t i = 0; i < kTexts.size(); ++i) all.push_back(i == 8 ? c.nt : kTexts[i]);
    for (const char* line : {"[Matrix]", "/data/m.txt"}) all.push_back(line);
    all.push_back(c.method);
    all.push_back("[Results 1]");
    all.resize(c.lines);
    std::string text;
    for (const std::string& line : all) text += line + c.eol;
    return text + c.results;
}

const std::string SPMC = "Superparamagnetic Clustering", SC = "Sequential Clustering";

const std::vector<OpenCase> kOpenCases = {
    {"SpmcWithLf", "\n", "120", SPMC, 16, "0.1 16\n[Results 2]\n1 \n", true, false, true, false, 120},
    {"ScWithCrLfAndLettersInNtSteps", "\r\n", "steps", SC, 16, "", true, true, false, true, 0},
    {"LoneCrAndNeitherMethod", "\r", "-5", "Clustering", 16, "", true, true, false, true, 0},
    {"FifteenLines", "\n", "120", SPMC, 15, "", true, false, true, false, 120},
    {"FourteenLines", "\n", "120", SPMC, 14, "", false, true, false, true, 0},
};

class OpenExperiment : public workbench_test::FrameTest,
                       public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenExperiment, TakesTheHeaderByLineNumber) {
    const OpenCase& c = GetParam();
    probe.scButton()->SetValue(true);
    probe.resultsMenu()->Enable(Menu_Results_ShowDiagr2, true);
    workbench_test::toggle(probe.changeValues());
    edit(frame, probe.field(KNEAR), "9");
    ScratchDir temp;
    const std::string path = temp.path("opened.txt");
    writeFile(path, experimentFile(c));
    open(frame, path);

    ASSERT_EQ(dialogs::shown().size(), c.taken ? 1u : 2u);
    const dialogs::Shown& selector = dialogs::shown()[0];
    EXPECT_EQ(selector.caption, "Select a file");
    EXPECT_EQ(selector.wildcard, "Plain text (*.txt)|*.txt|All files (*)|*");
    EXPECT_EQ(selector.style & (wxFD_OPEN | wxFD_PREVIEW | wxFD_CHANGE_DIR),
              wxFD_OPEN | wxFD_PREVIEW | wxFD_CHANGE_DIR);
    EXPECT_EQ(dialogs::messages(),
              c.taken ? std::vector<wxString>{}
                      : std::vector<wxString>{"This is not a complete experiment file."});

    const auto f = fields(frame);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const std::string want = c.taken ? (i == 8 ? c.nt : kTexts[i]) : i == 0 ? "9" : kDefaults[i];
        EXPECT_EQ(f[i]->GetValue(), want) << "field " << i;
    }
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), c.taken ? 0 : 1);
    EXPECT_EQ(probe.matrixField()->GetValue(), c.taken ? "/data/m.txt" : "");
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), c.taken ? wxPath(path) : "");
    EXPECT_EQ(probe.scButton()->GetValue(), c.sequential);
    EXPECT_EQ(probe.spmcButton()->GetValue(), !c.sequential);
    EXPECT_EQ(resultsEnabled(frame, Menu_Results_ShowDiagr1), c.spmcResults);
    EXPECT_EQ(resultsEnabled(frame, Menu_Results_ShowDiagr2), c.scResults);
    EXPECT_EQ(probe.gauge()->GetRange(), c.taken ? c.gauge : 100);
    EXPECT_EQ(probe.gauge()->GetValue(), c.gauge);
    EXPECT_EQ(probe.flags().m_Flag_CompleteCalculations, c.taken);
    EXPECT_EQ(probe.status()->GetLabel(),
              c.taken ? "Calculations have been completed" : "");
    EXPECT_EQ(probe.changeValues()->GetValue(), !c.taken);
    EXPECT_EQ(probe.field(TMAX)->IsEnabled(), !c.taken);
    EXPECT_EQ(probe.experimentExtension(), "txt");  // the next Open's default, read or not
}

INSTANTIATE_TEST_SUITE_P(Files, OpenExperiment, testing::ValuesIn(kOpenCases),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// A Save whose file cannot be written says so and keeps what the path named.
struct UnwritableCase {
    const char* name;
    bool fifo;          // a FIFO without a reader
    rlim_t sizeLimit;   // else an earlier experiment, and a file size limit below the header
    bool lockedFolder;  // ... or one its user may write, in a folder where he may not
    const char* reason;  // "{folder}" stands for the experiment's folder
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableSave : public workbench_test::FrameTest,
                       public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableSave, SaysSoAndKeepsWhatThePathNamed) {
    const UnwritableCase& c = GetParam();
    ScratchDir temp;
    const std::string path = temp.path("experiment.txt");
    if (c.fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else {
        writeFile(path, "an earlier experiment\n");
    }
    const std::string folder = fs::path(path).parent_path().string();
    load(frame, fixture(temp, "points16.txt"));
    if (c.lockedFolder) {
        chmod(path.c_str(), 0666);
        chmod(folder.c_str(), 0555);
    }
    const file_faults::Snapshot before = file_faults::snapshot(path);
    {
        file_faults::FileSizeLimit limit(c.sizeLimit);
        std::optional<file_faults::WithoutRootRights> user;
        if (c.lockedFolder) {
            user.emplace();
            if (file_faults::mayCreateIn(folder)) {
                user.reset();
                chmod(folder.c_str(), 0755);
                GTEST_SKIP() << "folder rights do not hold for this process";
            }
        }
        save(frame, path);
    }
    chmod(folder.c_str(), 0755);
    std::string reason = c.reason;
    if (const auto at = reason.find("{folder}"); at != std::string::npos)
        reason.replace(at, 8, fs::canonical(folder).string());
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The experiment file '" + wxPath(path) + "' could not be written (" +
                                    wxString::FromUTF8(reason) + ").\nThe experiment has not been saved."});
    EXPECT_EQ(file_faults::snapshot(path), before);
    EXPECT_EQ(file_faults::entries(fs::path(path).parent_path().string()),
              (std::set<std::string>{"experiment.txt", "points16.txt"}));
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_FALSE(probe.flags().m_Flag_SaveExperiment);
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableSave,
                         testing::Values(UnwritableCase{"Fifo", true, RLIM_INFINITY, false, "not a regular file"},
                                         UnwritableCase{"FileSizeLimit", false, 40, false, "File too large"},
                                         // The new file beside it is what the folder refuses.
                                         UnwritableCase{"FolderWithoutWriteRights", false, RLIM_INFINITY, true,
                                                        "Permission denied to make a new file in its folder "
                                                        "'{folder}'"}),
                         [](const testing::TestParamInfo<UnwritableCase>& info) {
                             return info.param.name;
                         });

// A line break in the experiment's path would tear its one-line texts apart:
// Save writes nothing, Open takes nothing.
using workbench_test::FrameTest;

// A header line longer than the form can hold whole is refused at Open, in
// its box, and the form stays as it was: a field would keep only its start
// (GTK's entry holds 65,534 bytes of UTF-8), and a later Save would write a
// changed value. A matrix path can be no longer than the system's paths.
TEST_F(FrameTest, OpenRefusesHeaderLinesLongerThanTheFormHolds) {
    probe.scButton()->SetValue(true);
    probe.resultsMenu()->Enable(Menu_Results_ShowDiagr2, true);
    edit(frame, probe.field(KNEAR), "9");
    const auto header = [](std::size_t line, const std::string& text) {
        std::vector<std::string> all = {"[Input]"};
        all.insert(all.end(), kTexts.begin(), kTexts.end());
        for (const char* l : {"[Matrix]", "/data/m.txt", "Superparamagnetic Clustering", "[Results 1]"})
            all.push_back(l);
        all[line] = text;
        std::string bytes;
        for (const std::string& l : all) bytes += l + "\n";
        return bytes + "0.1 16\n";
    };
    const auto fieldRefusal = [](const char* label) {
        return wxString("The value of '") + label +
               "' in this experiment file is longer than its field can hold (65534 bytes).\n"
               "The experiment has not been opened.";
    };
    const wxString pathRefusal =
        "The matrix file's name in this experiment file is longer than a path can be (4095 bytes).\n"
        "The experiment has not been opened.";
    struct Case {
        std::string name;
        std::size_t line;
        std::string text;
        wxString box;
    };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < 11; ++i)
        cases.push_back({"field " + std::to_string(i), i + 1, std::string(65535, '1'),
                         fieldRefusal(krv::parameterLabels[i])});
    cases.push_back({"20 MB in the first field", 1, std::string(20 << 20, '7'), fieldRefusal(krv::parameterLabels[0])});
    // Not UTF-8: read as Latin-1, where each of these bytes takes two in a field.
    cases.push_back({"Latin-1", 6, std::string(40000, '\xe4'), fieldRefusal(krv::parameterLabels[5])});
    cases.push_back({"matrix path", 13, "/" + std::string(4095, 'm'), pathRefusal});
    ScratchDir temp;
    const std::string path = temp.path("long.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, header(c.line, c.text));
        dialogs::reset();
        open(frame, path);
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{c.box});
        const auto f = fields(frame);
        for (std::size_t i = 0; i < f.size(); ++i)
            EXPECT_EQ(f[i]->GetValue(), i == 0 ? "9" : kDefaults[i]) << "field " << i;
        EXPECT_EQ(probe.matrixField()->GetValue(), "");
        EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
        EXPECT_TRUE(probe.scButton()->GetValue());
        EXPECT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
        EXPECT_FALSE(resultsEnabled(frame, Menu_Results_ShowDiagr1));
        EXPECT_FALSE(probe.flags().m_Flag_CompleteCalculations);
        EXPECT_EQ(probe.status()->GetLabel(), "");
    }

    // At the limits the lines are taken, and each field holds its text whole.
    std::string atLimits = header(1, std::string(65534, '1'));
    atLimits.replace(atLimits.find("/data/m.txt"), 11, "/" + std::string(4094, 'm'));
    writeFile(path, atLimits);
    dialogs::reset();
    open(frame, path);
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{});
    EXPECT_EQ(probe.field(KNEAR)->GetValue(), wxString(65534, '1'));
    EXPECT_EQ(probe.matrixField()->GetValue(), "/" + wxString(4094, 'm'));
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), wxPath(path));
}

// Save takes no matrix path that Open would refuse: none that is longer than
// the system's paths can be, typed after the matrix check.
TEST_F(FrameTest, SaveRefusesAMatrixPathLongerThanAPath) {
    ScratchDir temp;
    load(frame, fixture(temp, "points16.txt"));
    save(frame, temp.path("checked.txt"));
    const std::string earlier = readFile(temp.path("checked.txt"));
    probe.matrixField()->SetValue("/" + wxString(4095, 'm'));
    dialogs::reset();
    workbench_test::click(probe.saveButton());
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{"The matrix file's name is longer than a path can be "
                                                         "(4095 bytes).\nThe experiment has not been saved."});
    EXPECT_EQ(dialogs::shown().size(), 1u) << "no save dialog";
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_EQ(readFile(temp.path("checked.txt")), earlier);
}

TEST_F(FrameTest, PathsWithLineBreaksAreRefused) {
    ScratchDir temp;
    load(frame, fixture(temp, "points16.txt"));
    for (const char* name : {"first\nsecond.txt", "first\rsecond.txt"}) {
        SCOPED_TRACE(name);
        dialogs::reset();
        save(frame, temp.path(name));
        EXPECT_EQ(dialogs::messages(),
                  std::vector<wxString>{"The experiment file's name must not hold a line break "
                                        "(LF or CR).\nThe experiment has not been saved."});
        EXPECT_FALSE(fs::exists(temp.path(name)));
        EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
        EXPECT_FALSE(probe.flags().m_Flag_SaveExperiment);
    }

    dialogs::reset();
    const std::string opened = temp.path("first\nsecond.txt");
    writeFile(opened, fixtureBytes("sc_experiment.txt"));
    open(frame, opened);
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The experiment file's name must not hold a line break "
                                    "(LF or CR).\nThe experiment has not been opened."});
    EXPECT_EQ(probe.experimentExtension(), "");
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_EQ(probe.matrixField()->GetValue(), wxPath(temp.path("points16.txt")));
    EXPECT_TRUE(probe.spmcButton()->GetValue());
    EXPECT_FALSE(probe.flags().m_Flag_CompleteCalculations);

    // A matrix path put into the field by hand, after the check has run.
    save(frame, temp.path("checked.txt"));
    probe.matrixField()->SetValue(wxPath(temp.path("points16.txt")) + "\nmore");
    dialogs::reset();
    workbench_test::click(probe.saveButton());
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The matrix file's name must not hold a line break "
                                    "(LF or CR).\nThe experiment has not been saved."});
    EXPECT_EQ(dialogs::shown().size(), 1u) << "no save dialog";
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_EQ(readFile(temp.path("checked.txt")).find("more"), std::string::npos);
}

// The check counts the lines: a matrix larger than the engine takes gets the
// engine's message at every Save, no save dialog, and never a run.
TEST_F(FrameTest, MatrixOfMoreThan5000LinesIsRefusedAtSave) {
    ScratchDir temp;
    const std::string matrix = temp.path("m5001.txt");
    {
        std::string row;
        for (int j = 0; j <= krv::maxindex; ++j) row += j ? " 0" : "0";
        row += '\n';
        std::ofstream out(matrix, std::ios::binary);
        for (int i = 0; i <= krv::maxindex; ++i) out << row;
    }
    load(frame, matrix);
    workbench_test::click(probe.saveButton());
    workbench_test::click(probe.saveButton());
    const wxString tooMany =
        "The expected number of points, NP = 5001 exceeds the maximal allowable number of "
        "points, maxindex = 5000\nThe experiment has not been saved.";
    EXPECT_EQ(dialogs::messages(),
              (std::vector<wxString>{
                  "This is a large matrix. The check can take a while. Press 'OK'", tooMany, tooMany}));
    EXPECT_EQ(probe.flags().m_NumberOfRows, 5001);
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_FALSE(probe.flags().m_Flag_SaveExperiment);
    workflow::start(frame);
    EXPECT_FALSE(resultsEnabled(frame, Menu_Results_ShowDiagr1));

    // A path typed then is checked: the box tells of that file, not of the
    // one checked before.
    const std::string missing = temp.path("missing.txt");
    probe.matrixField()->SetValue(wxPath(missing));
    dialogs::reset();
    workbench_test::click(probe.saveButton());
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"Matrix is not valid. Please check the matrix file (see help)\n'" +
                                    wxPath(missing) + "' could not be opened (No such file or directory)."});
    EXPECT_EQ(probe.flags().m_NumberOfRows, 0);
}

// What is not a regular file is refused at once, in the toolkit's own words
// for a file it cannot open (a device never ends): nothing of the form
// changes, and the next Open takes a stored experiment.
TEST_F(FrameTest, OpenRefusesWhatIsNotARegularFileAtOnce) {
    const ScratchDir temp;
    const std::string folder = temp.path("folder.txt"), fifo = temp.path("fifo.txt");
    ASSERT_TRUE(fs::create_directory(folder));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> cases[] = {{"/dev/zero", "not a regular file"},
                                                         {fifo, "not a regular file"},
                                                         {folder, "Is a directory"}};
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        dialogs::reset();
        LogCapture log;
        open(frame, path);
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{});
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.errors[0].EndsWith("Error: can't open file '" + wxPath(path) + "' (" + reason + ")"))
            << log.errors[0];
        EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
        EXPECT_EQ(probe.field(KNEAR)->GetValue(), "5");
        EXPECT_FALSE(probe.flags().m_Flag_CompleteCalculations);
        EXPECT_FALSE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
    }
    const std::string stored = fixture(temp, "sc_experiment.txt");
    dialogs::reset();
    open(frame, stored);
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{});
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), wxPath(stored));
    EXPECT_EQ(probe.field(NTSTEPS)->GetValue(), "90");
    EXPECT_TRUE(resultsEnabled(frame, Menu_Results_ShowDiagr2));
}

// The open dialog's preview pane shows a picture, and passes over a FIFO
// without opening it: the toolkit's own preview would wait for a writer, and
// the whole program with it.
TEST(FilePreview, ShowsPicturesAndNeverOpensWhatIsNotARegularFile) {
    const ScratchDir temp;
    const std::string picture = temp.path("picture.png"), fifo = temp.path("fifo.txt");
    ASSERT_TRUE(wxImage(16, 16).SaveFile(wxPath(picture), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    wxFileDialog dialog(nullptr, "Select a file", wxPath(temp.folder()), wxEmptyString, "All files (*)|*",
                        wxFD_OPEN | wxFD_PREVIEW);
    guardFilePreview(dialog);
    auto* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
    gtk_widget_show(GTK_WIDGET(chooser));
    // GTK lists the folder in the background; the preview follows the cursor.
    const auto previewed = [chooser](const std::string& path) {
        for (int i = 0; i < 500; ++i) {
            gtk_file_chooser_select_filename(chooser, path.c_str());
            for (int j = 0; j < 20 && gtk_events_pending(); ++j) gtk_main_iteration();
            gchar* shown = gtk_file_chooser_get_preview_filename(chooser);
            const bool there = shown && path == shown;
            g_free(shown);
            if (there) return true;
            wxMilliSleep(10);
        }
        return false;
    };
    ASSERT_TRUE(previewed(picture));
    EXPECT_TRUE(gtk_file_chooser_get_preview_widget_active(chooser));
    ASSERT_TRUE(previewed(fifo));
    EXPECT_FALSE(gtk_file_chooser_get_preview_widget_active(chooser));
    gtk_widget_hide(GTK_WIDGET(chooser));
}

}  // namespace
