// Shared by the experiment, Start and end-to-end tests: temporary folders,
// fixture paths and the commands of the main window as a user gives them.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "support/dialog_script.h"
#include "support/frame_fixture.h"

namespace workflow {

namespace fs = std::filesystem;

// A fresh folder, removed again with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "krv-workflow-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string fixture(const std::string& name) {
    return std::string(KRV_FIXTURES) + "/workflow/" + name;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The eleven parameter fields in their fixed order.
inline std::array<wxTextCtrl*, 11> fields(const MyFrame* f) {
    return {f->m_knear_text,   f->m_mins_text,      f->m_stabmin_text, f->m_Q_text,
            f->m_MCS_text,     f->m_schwelle_text,  f->m_Tmin_text,    f->m_Tmax_text,
            f->m_NTsteps_text, f->m_deltaTmin_text, f->m_toleranz_text};
}

inline const std::array<const char*, 11> kDefaults = {"5", "15", "4",  "10",    "200", "0.7",
                                                      "0", "1",  "110", "0.001", "5"};

// Replaces the field's text the way a user does: delete it, type the new one;
// a locked field is unlocked first by ticking "Change values".
inline void edit(MyFrame* f, wxTextCtrl* field, const wxString& text) {
    if (!field->IsEnabled()) workbench_test::toggle(f->m_changeValue_box);
    workbench_test::backspace(field, static_cast<int>(field->GetLastPosition()));
    workbench_test::type(field, text);
    ASSERT_EQ(field->GetValue(), text);
}

inline void load(MyFrame* f, const std::string& matrix) {
    dialogs::answerFile(matrix);
    workbench_test::click(f->m_matrix_button);
}

inline void save(MyFrame* f, const std::string& experiment) {
    dialogs::answerFile(experiment);
    workbench_test::click(f->m_save_button);
}

inline void open(MyFrame* f, const std::string& experiment) {
    dialogs::answerFile(experiment);
    workbench_test::chooseMenu(f, Menu_File_OpenExperiment);
}

inline void start(MyFrame* f) { workbench_test::click(f->m_start_button); }

inline bool resultsEnabled(const MyFrame* f, int item) {
    return f->m_resultsMenu->IsEnabled(item);
}

// Runs the headless driver with the parameter texts; true on exit status 0.
inline bool runEngine(const std::string& method, const std::string& matrix,
                      const std::string& experiment, const std::array<std::string, 11>& texts) {
    auto quote = [](const std::string& s) { return "'" + s + "'"; };
    std::string command = quote(std::string(KRV_BINARY_DIR) + "/krv-engine") + " " + method +
                          " " + quote(matrix) + " " + quote(experiment);
    for (const std::string& t : texts) command += " " + quote(t);
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace workflow
