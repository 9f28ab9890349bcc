// The distance-matrix file: choosing it ("Load matrix") and checking it.
#include "MirsaApp.h"

#include "matrix_check.h"
#include "file_selector.h"
#include "message_box.h"
#include "parameter_form.h"

#include <string>

// Offers a plain-text filter and an all-files filter; OnClickLoad and Open treat an empty result
// as nothing chosen.
wxString MyFrame::selectFile(const wxString& defaultExtension) {
    return selectFileWithPreview(this, "Select a file", defaultExtension,
                                 wxString::Format("Plain text (*.txt)|*.txt|All files (%s)|%s",
                                                  wxFileSelectorDefaultWildcardStr,
                                                  wxFileSelectorDefaultWildcardStr));
}

void MyFrame::OnClickLoad(wxCommandEvent&) {
    m_workflow.loadMatrixBegins();
    const wxString path = selectFile(m_matrixExtension);
    // Cleared before any check, so a cancelled or refused choice leaves no matrix rather than the
    // previous one.
    mPanel->setMatrixPath("");
    if (path.empty())
        return;
    // The path becomes one line of the experiment file.
    if (refusesMatrixPath(path, "Please rename the file or choose another one.")) return;
    // Remembered so the next chooser starts on the same kind of file.
    m_matrixExtension = path.AfterLast('.');
    mPanel->setMatrixPath(path);
    m_workflow.matrixChosen();
}

bool MyFrame::CheckMatrix() {
    m_workflow.matrixCheckBegins();
    // A previous check's fault text is dropped, so Save never names a stale fault.
    m_matrixFault.clear();
    const wxString path = mPanel->matrixPath();
    const krv::MatrixFileCheck check =
        krv::checkMatrixFile(std::string(path.fn_str()), [this](long rows) {
            m_workflow.matrixRowsCounted(rows);
            if (rows > 1000)
                showMessage("This is a large matrix. The check can take a while. Press 'OK'");
        });
    // Whatever the fault, Save's one box names it.
    m_matrixFault = krv::describeMatrixFault(check, std::string(path.utf8_str()));
    return check.valid();
}
