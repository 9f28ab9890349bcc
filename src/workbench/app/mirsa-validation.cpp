// Checks of the parameter form before an experiment is saved or run; the
// rules themselves are shared with the headless driver (parameter_checks.h).
#include "MirsaApp.h"

#include "matrix_path.h"
#include "message_box.h"
#include "one_line.h"
#include "parameter_checks.h"
#include "parameter_form.h"

wxString MyFrame::CheckTextCtrlIsEmpty() {
    return wxString::FromUTF8(
        krv::emptyTextLines(mPanel->parameterTexts(), m_workflow.m_Flag_LoadMatrix));
}

wxString MyFrame::CheckTextCtrlIsNumber() {
    return wxString::FromUTF8(krv::numberLines(mPanel->parameterTexts(), chosenMethod()));
}

int MyFrame::CheckTextCtrlIsModified() {
    if (mPanel->matrixPathEdited()) return 2;
    return mPanel->parametersEdited() ? 1 : 0;
}

bool MyFrame::refusesLineBreak(const wxString& path, const wxString& box) {
    if (!krv::holdsLineBreak(path.utf8_string())) return false;
    showMessage(box);
    return true;
}

bool MyFrame::refusesMatrixPath(const wxString& path, const wxString& consequence) {
    const std::string problem = krv::matrixPathProblem(path.utf8_string());
    if (problem.empty()) return false;
    showMessage(wxString::FromUTF8(problem) + "\n" + consequence);
    return true;
}
