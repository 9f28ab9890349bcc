// Checks of the parameter form before an experiment is saved or run; the
// rules themselves are shared with the headless driver (parameter_checks.h).
#include "MirsaApp.h"

#include "parameter_checks.h"

krv::ParameterTexts MyFrame::parameterTexts() const {
    krv::ParameterTexts texts;
    const auto fields = parameterFields();
    for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->GetValue().utf8_string();
    return texts;
}

wxString MyFrame::CheckTextCtrlIsEmpty() {
    return wxString::FromUTF8(krv::emptyTextLines(parameterTexts(), m_Flag_LoadMatrix));
}

wxString MyFrame::CheckTextCtrlIsNumber() {
    const krv::Method method =
        m_RadioButton_SPMC->GetValue() ? krv::Method::Spmc : krv::Method::Sc;
    return wxString::FromUTF8(krv::numberLines(parameterTexts(), method));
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
