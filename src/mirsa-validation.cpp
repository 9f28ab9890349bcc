// Checks of the parameter form before an experiment is saved or run; the
// rules themselves are shared with the headless driver (parameter_checks.h).
#include "MirsaApp.h"

#include "parameter_checks.h"

namespace {

krv::ParameterTexts texts(const std::array<wxTextCtrl*, 11>& fields) {
    krv::ParameterTexts t;
    for (std::size_t i = 0; i < fields.size(); ++i) t[i] = fields[i]->GetValue().utf8_string();
    return t;
}

}  // namespace

wxString MyFrame::CheckTextCtrlIsEmpty() {
    return wxString::FromUTF8(krv::emptyTextLines(texts(parameterFields()), m_Flag_LoadMatrix));
}

wxString MyFrame::CheckTextCtrlIsNumber() {
    const krv::Method method =
        m_RadioButton_SPMC->GetValue() ? krv::Method::Spmc : krv::Method::Sc;
    return wxString::FromUTF8(krv::numberLines(texts(parameterFields()), method));
}

int MyFrame::CheckTextCtrlIsModified() {
    int result = 0;
    for (wxTextCtrl* field : parameterFields())
        if (field->IsModified())
            result = 1;
    if (m_matrix_dialog->IsModified())
        result = 2;
    return result;
}
