// The distance-matrix file: choosing it ("Load matrix") and checking it.
#include "MirsaApp.h"

#include "matrix_check.h"
#include "file_selector.h"
#include "message_box.h"


#include <climits>
#include <string>

// Extension of the matrix file chosen last: the next selector's default.
wxString s_matrixPath;

namespace {

// What the last check found, for Save's box.
std::string s_matrixFault;

}  // namespace

std::string krv::lastMatrixFault() { return s_matrixFault.empty() ? "" : "\n" + s_matrixFault; }

wxString MyFrame::selectFile(const wxString& defaultExtension) {
    return selectFileWithPreview(this, "Select a file", defaultExtension,
                                 wxString::Format("Plain text (*.txt)|*.txt|All files (%s)|%s",
                                                  wxFileSelectorDefaultWildcardStr,
                                                  wxFileSelectorDefaultWildcardStr));
}

void MyFrame::OnClickLoad(wxCommandEvent&) {
    m_MatrixChecked = false;
    const wxString path = selectFile(s_matrixPath);
    // Set by the program, so the field carries no edit mark.
    m_matrix_dialog->ChangeValue("");
    m_matrix_dialog->DiscardEdits();
    if (path.empty())
        return;
    // The path becomes one line of the experiment file: a line break in it
    // would shift every later line.
    if (path.find_first_of("\r\n") != wxString::npos) {
        showMessage("The path of the chosen matrix file contains a line break, which an "
                    "experiment file cannot hold.\nPlease rename the file or choose another one.");
        return;
    }
    s_matrixPath = path.AfterLast('.');
    m_matrix_dialog->ChangeValue(path);
    m_matrix_dialog->DiscardEdits();
    m_Flag_LoadMatrix = true;
}

bool MyFrame::CheckMatrix() {
    m_NumberOfRows = 0;
    s_matrixFault.clear();
    const wxString path = m_matrix_dialog->GetValue();
    const krv::MatrixFileCheck check =
        krv::checkMatrixFile(std::string(path.fn_str()), [this](long rows) {
            m_NumberOfRows = rows > INT_MAX ? INT_MAX : static_cast<int>(rows);
            if (rows > 1000)
                showMessage("This is a large matrix. The check can take a while. Press 'OK'");
        });
    s_matrixFault = krv::describeMatrixFault(check, std::string(path.utf8_str()));
    if (check.failure.kind == krv::FailureKind::CannotOpen) {
        wxLogSysError(check.failure.error, "can't open file '%s'", path);
        showMessage("File is not opened");
        return false;
    }
    return check.valid();
}
