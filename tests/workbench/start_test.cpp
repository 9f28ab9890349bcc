// The experiment workflow as the user drives it: command sequences of Load
// matrix, Save, New, Open, edits, method switches and Start, and the boxes,
// labels, flags and Results items they leave.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/file_faults.h"
#include "workflow_driver.h"

namespace {

using namespace workflow;

enum class Do {
    Load,        // Load matrix, answered with the matrix named by arg
    Save,        // Save, answered with the experiment path named by arg ("" for the default)
    SaveCancel,  // Save, its dialog cancelled
    SaveRefused, // Save whose checks end it before any dialog
    New,
    Open,        // Open of the fixture named by arg
    Edit,        // the user replaces the text of parameter field `field` by arg
    Path,        // ... and that of the matrix path field by the path of the fixture copy named by arg
    Sc,          // the method switched to sequential clustering
    Spmc,        // ... and back to superparamagnetic clustering
    Start,
    StartLimited,  // Start while files may grow to the saved file's size plus `field` bytes
    Grow,          // the loaded matrix file gets 5001 lines after its check
    Replace,       // the saved experiment file is replaced by what arg names: "fifo" (without
                   // a reader), "folder", "device" (a link to /dev/null) or "nothing" (deleted)
};

struct Step {
    Do what;
    std::string arg = {};
    int field = 0;
};

// What the sequence leaves. In the texts "{exp}" stands for the path the last
// Save was given, "{open}" for the file Open was given.
struct Outcome {
    std::vector<std::string> boxes;
    std::string label;  // the experiment path label
    bool loadMatrix, saved, complete;
    int aenderung;
    bool matrixOk, matrixChecked;
    int rows;
    bool spmcResults, scResults;
    std::string status;
    bool ran;       // a results section follows the saved header
    int gauge = 0;  // the progress bar's value; -1: the engine's (not checked)
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    Outcome outcome;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string PLEASE_SAVE = "Please save the experiment and press 'start' again";
const std::string MODIFIED = "One or several parameters have been modified.";
const std::string COMPLETED = "Calculations have been completed";
const std::string VALID = "Distance matrix is valid" + std::string(31, ' ');
const std::string CHECKING = "Checking matrix..." + std::string(40, ' ');
const std::string NOT_WRITTEN_FOLDER =
    "The experiment file '{exp}' could not be written (Is a directory).\nThe experiment has not been saved.";
const std::string NOT_WRITTEN_DEVICE = "The experiment file '{exp}' could not be written (not a regular file).\n"
                                       "The experiment has not been saved.";
const std::string LARGE_CHECK = "This is a large matrix. The check can take a while. Press 'OK'";
const std::string LARGE_RUN = "The calculation can take several minutes. \n Press OK";
const std::string EXP = "{exp}", OPEN = "{open}";
const std::string NOT_SQUARE = "Matrix is not valid. Please check the matrix file (see help)\nRow 3 has 2 values, not 3.";
const std::string STOPPED = "The run has been stopped";
const std::string TOO_LARGE =
    "The experiment file '{exp}' could not be written (File too large).\nThe run has been stopped.";
const std::string RUN_NOT_WRITTEN_DEVICE =
    "The experiment file '{exp}' could not be written (not a regular file).\nThe run has been stopped.";
const std::string RUN_NOT_WRITTEN_FOLDER =
    "The experiment file '{exp}' could not be written (Is a directory).\nThe run has been stopped.";
const std::string RUN_NOT_WRITTEN_MISSING =
    "The experiment file '{exp}' could not be written (No such file or directory).\nThe run has been stopped.";
const std::string TOO_MANY =
    "The expected number of points, NP = 5001 exceeds the maximal allowable number of points, "
    "maxindex = 5000\nThe run has been stopped.";

const int K = 0, NT = 8, TMIN = 6, TMAX = 7, MCS = 4;
const Step LOAD{Do::Load, "points16.txt"};
const Step SAVE{Do::Save};
const Step START{Do::Start};
// Parameters for the large matrices under which the run computes no
// temperature (T_min above the engine's cap), so it stays cheap.
const Step CHEAP_TMIN{Do::Edit, "6", TMIN}, CHEAP_TMAX{Do::Edit, "7", TMAX}, CHEAP_MCS{Do::Edit, "1", MCS};

// clang-format off
const std::vector<Case> kCases = {
    {"StartRightAfterStartUp", {START},
     {{PLEASE_SAVE}, "", false, false, false, 0, false, false, 0, false, false, "", false}},
    {"SaveBeforeAnyMatrix", {{Do::SaveRefused}},
     {{"Please load a matrix\n"}, "", false, false, false, 0, false, false, 0, false, false, "", false}},
    {"FailingMatrixSavedTwice", {{Do::Load, "not_square.txt"}, {Do::SaveRefused}, {Do::SaveRefused}, START},
     {{NOT_SQUARE, NOT_SQUARE, PLEASE_SAVE},
      "", true, false, false, 0, false, true, 3, false, false, CHECKING, false}},
    {"FailingMatrixSavedOnce", {{Do::Load, "not_square.txt"}, {Do::SaveRefused}},
     {{NOT_SQUARE},
      "", true, false, false, 0, false, true, 3, false, false, CHECKING, false}},
    {"CancelInTheSaveDialog", {LOAD, {Do::SaveCancel}, {Do::SaveCancel}},
     {{}, "", true, false, false, 0, true, true, 16, false, false, VALID, false}},
    {"SaveIntoAFolderPath", {LOAD, {Do::Save, "folder"}},
     {{NOT_WRITTEN_FOLDER}, "", true, false, false, 0, true, true, 16, false, false, VALID, false}},
    {"SaveOntoAFullDevice", {LOAD, {Do::Save, "/dev/full"}},
     {{NOT_WRITTEN_DEVICE}, "", true, false, false, 0, true, true, 16, false, false, VALID, false}},
    {"NewAfterSave", {LOAD, {Do::Edit, "7", K}, {Do::Edit, "2", TMAX}, SAVE, {Do::New}},
     {{}, "", true, true, false, 0, true, false, 16, false, false, std::string(65, ' '), false}},
    {"SaveThenStartTwice", {LOAD, SAVE, START, START},
     {{COMPLETED}, EXP, true, false, true, 0, true, true, 16, true, false, COMPLETED, true, 110}},
    {"SequentialRun", {LOAD, {Do::Sc}, SAVE, START},
     {{}, EXP, true, false, true, 0, true, true, 16, false, true, COMPLETED, true, 110}},
    {"EditBeforeSaveThenTwoStarts", {LOAD, {Do::Edit, "7", K}, SAVE, START, START},
     {{MODIFIED, PLEASE_SAVE}, "", true, false, false, 1, true, true, 16, false, false, COMPLETED, true}},
    {"KChangedBetweenSaveAndStart", {LOAD, SAVE, {Do::Edit, "7", K}, START},
     {{}, EXP, true, false, true, 0, true, true, 16, true, false, COMPLETED, true, -1}},
    {"FieldEmptiedBetweenSaveAndStart", {LOAD, SAVE, {Do::Edit, "", K}, START},
     {{"Enter value 'k nearest neighbors'\n"}, EXP, true, true, false, 0, true, true, 16, false, false, VALID, false}},
    {"NtStepsZeroBetweenSaveAndStart", {LOAD, SAVE, {Do::Edit, "0", NT}, START},
     {{"Value 'NT_Steps' should be greater or equal 1. \n"}, EXP, true, true, false, 0, true, true, 16, false, false, VALID, false}},
    {"NanTMinBetweenSaveAndStart", {LOAD, {Do::Sc}, SAVE, {Do::Edit, "nan", TMIN}, START},
     {{"Value 'T_min' should be a finite number. \n"}, EXP, true, true, false, 0, true, true, 16, false, false, VALID, false}},
    {"MethodSwitchedBetweenSaveAndStart", {LOAD, SAVE, {Do::Sc}, START},
     {{MODIFIED, PLEASE_SAVE}, "", true, false, false, 1, true, true, 16, false, false, VALID, false}},
    {"MethodSwitchedAndBackBeforeStart", {LOAD, SAVE, {Do::Sc}, {Do::Spmc}, START},
     {{}, EXP, true, false, true, 0, true, true, 16, true, false, COMPLETED, true, -1}},
    {"SaveNewStart", {LOAD, SAVE, {Do::New}, START},
     {{PLEASE_SAVE}, "", true, true, false, 0, true, false, 16, false, false, std::string(65, ' '), false}},
    {"OpenThenStartWithoutMatrixCheck", {{Do::Open, "spmc_experiment.txt"}, START},
     {{}, "", false, false, true, 0, false, false, 0, true, false, COMPLETED, false, 90}},
    {"OpenThenStartAfterMatrixCheck", {LOAD, {Do::SaveCancel}, {Do::Open, "spmc_experiment.txt"}, START},
     {{COMPLETED}, OPEN, true, false, true, 0, true, false, 16, true, false, COMPLETED, false, 90}},
    {"SaveThenOpenOfTheOtherMethodThenStart", {LOAD, SAVE, {Do::Open, "sc_experiment.txt"}, START},
     {{COMPLETED}, OPEN, true, true, true, 0, true, false, 16, false, true, COMPLETED, false, 90}},
    // A matrix path that changed other than by Load matrix is checked at the
    // next Save like a newly loaded one, and no run takes it unchecked.
    {"PathTypedAfterACheckToANonSquareMatrix", {LOAD, SAVE, {Do::Path, "not_square.txt"}, {Do::SaveRefused}, START},
     {{NOT_SQUARE, PLEASE_SAVE}, "", true, true, false, 0, false, true, 3, false, false, CHECKING, false}},
    {"PathTypedAfterAFailedCheckToAGoodMatrix",
     {{Do::Load, "not_square.txt"}, {Do::SaveRefused}, {Do::Path, "points16.txt"}, SAVE, START},
     {{NOT_SQUARE}, EXP, true, false, true, 0, true, true, 16, true, false, COMPLETED, true, 110}},
    {"PathTypedBetweenSaveAndStart", {LOAD, SAVE, {Do::Path, "not_square.txt"}, START},
     {{PLEASE_SAVE}, EXP, true, true, false, 0, true, false, 16, false, false, VALID, false}},
    {"OpenedPathCheckedAtTheNextSave", {LOAD, {Do::SaveCancel}, {Do::Open, "spmc_experiment.txt"}, {Do::SaveRefused}},
     {{"Matrix is not valid. Please check the matrix file (see help)\n'/nowhere/points16.txt' could not be "
       "opened (No such file or directory)."},
      "", true, false, false, 0, false, true, 0, true, false, CHECKING, false}},
    // Runs that stop: the box says why, nothing claims the run finished,
    // and the next run needs a new Save.
    {"RunOntoAFileSizeLimit", {LOAD, SAVE, {Do::StartLimited, "", 10}},
     {{TOO_LARGE}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, true, 0}},
    {"SequentialRunOntoAFileSizeLimit", {LOAD, {Do::Sc}, SAVE, {Do::StartLimited, "", 0}},
     {{TOO_LARGE}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"StartAgainAfterAStoppedRun", {LOAD, SAVE, {Do::StartLimited, "", 10}, START},
     {{TOO_LARGE, PLEASE_SAVE}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, true, 0}},
    {"SaveAndStartAfterAStoppedRun", {LOAD, SAVE, {Do::StartLimited, "", 10}, SAVE, START},
     {{TOO_LARGE}, EXP, true, false, true, 0, true, true, 16, true, false, COMPLETED, true, 110}},
    // What stands at the experiment path after Save and is no regular file
    // stops the run at once, unwritten; a FIFO never makes it wait. So does a
    // file deleted since: the run never makes one without its header.
    {"FifoPutAtTheExperimentPathAfterSave", {LOAD, SAVE, {Do::Replace, "fifo"}, START},
     {{RUN_NOT_WRITTEN_DEVICE}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"SequentialRunOntoAFifo", {LOAD, {Do::Sc}, SAVE, {Do::Replace, "fifo"}, START},
     {{RUN_NOT_WRITTEN_DEVICE}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"DevicePutAtTheExperimentPathAfterSave", {LOAD, SAVE, {Do::Replace, "device"}, START},
     {{RUN_NOT_WRITTEN_DEVICE}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"FolderPutAtTheExperimentPathAfterSave", {LOAD, SAVE, {Do::Replace, "folder"}, START},
     {{RUN_NOT_WRITTEN_FOLDER}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"ExperimentDeletedAfterSave", {LOAD, SAVE, {Do::Replace, "nothing"}, START},
     {{RUN_NOT_WRITTEN_MISSING}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"SequentialRunOntoADeletedExperiment", {LOAD, {Do::Sc}, SAVE, {Do::Replace, "nothing"}, START},
     {{RUN_NOT_WRITTEN_MISSING}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"MatrixGrownPast5000LinesBeforeStart", {{Do::Load, "copy"}, SAVE, {Do::Grow}, START},
     {{TOO_MANY}, EXP, true, false, false, 0, true, true, 16, false, false, STOPPED, false, 0}},
    {"Matrix1000Lines", {CHEAP_TMIN, CHEAP_TMAX, CHEAP_MCS, {Do::Load, "m1000"}, SAVE, START},
     {{}, EXP, true, false, true, 0, true, true, 1000, true, false, COMPLETED, true, -1}},
    {"Matrix1001Lines", {CHEAP_TMIN, CHEAP_TMAX, CHEAP_MCS, {Do::Load, "m1001"}, SAVE, START},
     {{LARGE_CHECK, LARGE_RUN}, EXP, true, false, true, 0, true, true, 1001, true, false, COMPLETED, true, -1}},
};
// clang-format on

// A square matrix of n lines, |i - j| between points i and j.
std::string largeMatrix(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (j) text += ' ';
            text += std::to_string(i > j ? i - j : j - i);
        }
        text += '\n';
    }
    return text;
}

using file_faults::FileSizeLimit;

class Workflow : public workbench_test::FrameTest, public testing::WithParamInterface<Case> {
protected:
    std::string matrixPath(const std::string& name) {
        if (name == "copy") return loaded = fixture(temp, "points16.txt");
        if (name != "m1000" && name != "m1001") return fixture(temp, name);
        const std::string path = temp.path(name + ".txt");
        writeFile(path, largeMatrix(name == "m1000" ? 1000 : 1001));
        return path;
    }

    std::string experimentPath(const std::string& name) {
        if (name.empty()) return temp.path("experiment.txt");
        if (name == "folder") {
            fs::create_directory(temp.path("folder"));
            return temp.path("folder");
        }
        return name;
    }

    void run(const Step& step) {
        switch (step.what) {
        case Do::Load: load(frame, matrixPath(step.arg)); break;
        case Do::Save: saved = experimentPath(step.arg); save(frame, saved); break;
        case Do::SaveCancel:
            dialogs::answerFileCancel();
            workbench_test::click(probe.saveButton());
            break;
        case Do::SaveRefused: workbench_test::click(probe.saveButton()); break;
        case Do::New: workbench_test::chooseMenu(frame, Menu_File_NewExperiment); break;
        case Do::Open: opened = fixture(temp, step.arg); open(frame, opened); break;
        case Do::Edit: edit(frame, fields(frame)[step.field], step.arg); break;
        case Do::Path:
            // A key typed, then the path put in whole as a paste puts it.
            workbench_test::type(probe.matrixField(), "x");
            probe.matrixField()->SetValue(wxPath(fixture(temp, step.arg)));
            break;
        case Do::Sc: probe.scButton()->SetValue(true); break;
        case Do::Spmc: probe.spmcButton()->SetValue(true); break;
        case Do::Start: start(frame); break;
        case Do::StartLimited: {
            const FileSizeLimit limit(static_cast<rlim_t>(fs::file_size(saved)) + step.field);
            start(frame);
            break;
        }
        case Do::Grow: writeFile(loaded, std::string(5001, '\n')); break;
        case Do::Replace: replaceSaved(step.arg); break;
        }
    }

    void replaceSaved(const std::string& what) {
        ASSERT_TRUE(fs::remove(saved));
        if (what == "fifo") {
            ASSERT_EQ(mkfifo(saved.c_str(), 0600), 0);
        } else if (what == "folder") {
            ASSERT_TRUE(fs::create_directory(saved));
        } else if (what == "device") {
            ASSERT_EQ(symlink("/dev/null", saved.c_str()), 0);
        }
        replaced = file_faults::snapshot(saved);
    }

    std::string expand(std::string text) const {
        for (const auto& [key, value] : {std::pair{EXP, saved}, std::pair{OPEN, opened}}) {
            const auto at = text.find(key);
            if (at != std::string::npos) text.replace(at, key.size(), value);
        }
        return text;
    }

    ScratchDir temp;
    std::string loaded;  // the matrix copy that Grow changes
    std::string saved;   // the path the last Save was given
    std::string opened;  // the file the last Open was given
    std::optional<file_faults::Snapshot> replaced;  // what Replace left at the saved path
};

TEST_P(Workflow, LeavesItsBoxesLabelsFlagsAndResultsItems) {
    for (const Step& step : GetParam().steps) run(step);
    const Outcome& want = GetParam().outcome;

    std::vector<wxString> boxes;
    for (const std::string& box : want.boxes) boxes.push_back(wxString::FromUTF8(expand(box)));
    EXPECT_EQ(dialogs::messages(), boxes);
    for (const dialogs::Shown& shown : dialogs::shown())
        if (shown.kind == dialogs::Shown::Message) {
            EXPECT_EQ(shown.caption, "Message");
        }

    EXPECT_EQ(probe.experimentPath()->GetLabelText(), wxPath(expand(want.label)));
    EXPECT_EQ(probe.flags().m_Flag_LoadMatrix, want.loadMatrix);
    EXPECT_EQ(probe.flags().m_Flag_SaveExperiment, want.saved);
    EXPECT_EQ(probe.flags().m_Flag_CompleteCalculations, want.complete);
    EXPECT_EQ(probe.flags().m_ParameterAenderung, want.aenderung);
    EXPECT_EQ(probe.flags().m_MatrixOK, want.matrixOk);
    EXPECT_EQ(probe.flags().m_MatrixChecked, want.matrixChecked);
    EXPECT_EQ(probe.flags().m_NumberOfRows, want.rows);
    EXPECT_EQ(resultsEnabled(frame, Menu_Results_ShowDiagr1), want.spmcResults);
    EXPECT_EQ(resultsEnabled(frame, Menu_Results_ShowDiagr2), want.scResults);
    EXPECT_EQ(probe.status()->GetLabel(), want.status);
    if (want.gauge >= 0) {
        EXPECT_EQ(probe.gauge()->GetValue(), want.gauge);
    }

    // New puts the defaults back, unmarked, and locks the other parameters.
    if (GetParam().steps.back().what == Do::New) {
        for (std::size_t i = 0; i < kDefaults.size(); ++i)
            EXPECT_EQ(fields(frame)[i]->GetValue(), kDefaults[i]) << "field " << i;
        EXPECT_EQ(probe.matrixField()->GetValue(), "");
        EXPECT_EQ(probe.CheckTextCtrlIsModified(), 0);
        EXPECT_FALSE(probe.changeValues()->GetValue());
    }

    // What Replace put in the file's place, or its absence, is left as it was.
    if (replaced) {
        EXPECT_EQ(file_faults::snapshot(saved), *replaced);
    }

    // The header ends with its results line; a run appends after it.
    if (!saved.empty() && fs::is_regular_file(saved)) {
        const std::string text = readFile(saved);
        const std::string spmcEnd = "[Results 1]\n", scEnd = "[Results]\n";
        const bool headerOnly =
            text.size() >= spmcEnd.size() &&
            (text.compare(text.size() - spmcEnd.size(), spmcEnd.size(), spmcEnd) == 0 ||
             text.compare(text.size() - scEnd.size(), scEnd.size(), scEnd) == 0);
        EXPECT_EQ(!headerOnly, want.ran);
    } else {  // nothing saved, nothing run
        EXPECT_FALSE(want.ran);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Workflow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
