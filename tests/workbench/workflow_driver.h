// Shared by the experiment, Start and end-to-end tests: fixture copies and
// the commands of the main window as a user gives them.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "support/dialog_script.h"
#include "support/files.h"
#include "support/frame_fixture.h"
#include "support/run_program.h"
#include "support/wx_path.h"

namespace workflow {

namespace fs = std::filesystem;
using krvtest::readFile;
using krvtest::ScratchDir;
using krvtest::writeFile;
using krvtest::wxPath;

// A copy of tests/fixtures/workflow/<name> in the folder, and its bytes.
inline std::string fixture(const ScratchDir& dir, const std::string& name) {
    return dir.fixture("workflow/" + name);
}
inline std::string fixtureBytes(const std::string& name) {
    return krvtest::readFixture("workflow/" + name);
}

// The eleven parameter fields in their fixed order.
inline std::array<wxTextCtrl*, 11> fields(MyFrame* f) { return FrameProbe(f).fields(); }

inline const std::array<const char*, 11> kDefaults = {"5", "15", "4",  "10",    "200", "0.7",
                                                      "0", "1",  "110", "0.001", "5"};

// Replaces the field's text the way a user does: delete it, type the new one;
// a locked field is unlocked first by ticking "Change values".
inline void edit(MyFrame* f, wxTextCtrl* field, const wxString& text) {
    if (!field->IsEnabled()) workbench_test::toggle(FrameProbe(f).changeValues());
    workbench_test::backspace(field, static_cast<int>(field->GetLastPosition()));
    workbench_test::type(field, text);
    ASSERT_EQ(field->GetValue(), text);
}

inline void load(MyFrame* f, const std::string& matrix) {
    dialogs::answerFile(wxPath(matrix));
    workbench_test::click(FrameProbe(f).loadButton());
}

inline void save(MyFrame* f, const std::string& experiment) {
    dialogs::answerFile(wxPath(experiment));
    workbench_test::click(FrameProbe(f).saveButton());
}

inline void open(MyFrame* f, const std::string& experiment) {
    dialogs::answerFile(wxPath(experiment));
    workbench_test::chooseMenu(f, Menu_File_OpenExperiment);
}

inline void start(MyFrame* f) { workbench_test::click(FrameProbe(f).startButton()); }

inline bool resultsEnabled(MyFrame* f, int item) {
    return FrameProbe(f).resultsMenu()->IsEnabled(item);
}

// Runs the headless driver with the parameter texts; true on exit status 0.
inline bool runEngine(const std::string& method, const std::string& matrix,
                      const std::string& experiment, const std::array<std::string, 11>& texts) {
    std::vector<std::string> argv = {krvtest::builtFile("krv-engine"), method, matrix, experiment};
    argv.insert(argv.end(), texts.begin(), texts.end());
    return krvtest::runProgram(argv).status == 0;
}

}  // namespace workflow
