// The experiment commands of the main window: New, Save and Open.
#include <algorithm>
#include <array>
#include <string>

#include <wx/filedlg.h>
#include <wx/log.h>

#include "matrix_check.h"
#include "file_text.h"
#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "message_box.h"
#include "engine.h"
#include "experiment_header.h"
#include "form_numbers.h"
#include "replace_file.h"

// Extension of the experiment file opened last; offered to the next Open.
static wxString s_extDef;

namespace {

// A text put in by the program carries no edit mark.
void setFieldText(wxTextCtrl* field, const wxString& text) {
    field->ChangeValue(text);
    field->DiscardEdits();
}

std::string toUtf8(const wxString& text) {
    return std::string(text.utf8_str());
}

// The experiment's path is shown and printed as one line (the path label, the
// report's "Experiment file:" line), the matrix path is a line of the header:
// a line break would tear either apart.
bool holdsLineBreak(const wxString& path) {
    return path.find_first_of("\n\r") != wxString::npos;
}

const char* const LINE_BREAK_IN_PATH =
    "The experiment file's name must not hold a line break (LF or CR).\n";

// The end of a Save whose form passed its checks: the matrix check once per
// chosen matrix, then the save dialog and the header. True when it was written.
bool saveCheckedExperiment(MyFrame& f, krv::Method method, const wxString& defaultName,
                           const krv::ParameterTexts& texts) {
    // A typed or pasted matrix path becomes one line of the header too.
    if (holdsLineBreak(f.m_matrix_dialog->GetValue())) {
        showMessage("The matrix file's name must not hold a line break (LF or CR).\n"
                    "The experiment has not been saved.");
        return false;
    }
    if (!f.m_MatrixChecked) {
        f.m_Message_ReadMatrix->SetLabel("Checking matrix..." + wxString(' ', 40));
        f.m_MatrixOK = f.CheckMatrix();
        f.m_MatrixChecked = true;
    }
    // What the check found holds until the next Load matrix: a matrix found
    // not valid never reaches a run.
    if (!f.m_MatrixOK) {
        showMessage("Matrix is not valid. Please check the matrix file (see help)" +
                    wxString::FromUTF8(krv::lastMatrixFault()));
        return false;
    }
    // The engine takes no more points than it has room for: say so in its
    // words before any file is written.
    if (f.m_NumberOfRows > krv::maxindex) {
        showMessage(wxString::FromUTF8(krv::tooManyPointsText(f.m_NumberOfRows).c_str()) +
                    "\nThe experiment has not been saved.");
        return false;
    }

    f.m_Message_ReadMatrix->SetLabel("Distance matrix is valid" + wxString(' ', 31));
    if (f.m_NumberOfRows < krv::convertInteger(toUtf8(f.m_mins_text->GetValue())).value)
        showMessage("Attention: Matrix dimension is smaller than minimal cluster detection size");

    wxFileDialog dialog(&f, "Save file dialog", wxEmptyString, defaultName,
                        "Text files (*.txt)|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(0);
    f.m_Flag_SaveExperiment = false;
    if (dialog.ShowModal() != wxID_OK) return false;

    const wxString path = dialog.GetPath();
    if (holdsLineBreak(path)) {
        showMessage(wxString(LINE_BREAK_IN_PATH) + "The experiment has not been saved.");
        return false;
    }
    const std::string header =
        krv::formatExperimentHeader(texts, toUtf8(f.m_matrix_dialog->GetValue()), method);
    // The file is replaced whole: a failed write leaves an earlier one intact.
    const krv::Failure failure = krv::replaceFile(std::string(path.fn_str()), header);
    if (failure) {
        showMessage("The experiment file '" + path + "' could not be written.\n"
                    "The experiment has not been saved.");
        return false;
    }
    f.m_Experiment_path->SetLabelText(path);
    f.m_Flag_SaveExperiment = true;
    return true;
}

}  // namespace

void MyFrame::OnNewExperiment(wxCommandEvent&) {
    disableMenuResults();
    static const char* const defaults[11] = {KNEAR_TEXT, MINS_TEXT,    STABMIN_TEXT, Q_TEXT,
                                             MCS_TEXT,   SCHWELLE_TEXT, TMIN_TEXT,   TMAX_TEXT,
                                             NTSTEPS_TEXT, DELTATMIN_TEXT, TOLERANZ_TEXT};
    const auto fields = parameterFields();
    for (std::size_t i = 0; i < fields.size(); ++i) setFieldText(fields[i], defaults[i]);
    setFieldText(m_matrix_dialog, wxEmptyString);
    m_Experiment_path->SetLabel(wxEmptyString);
    m_Gauge->SetValue(0);
    enableOtherParams(false);
    m_Flag_CompleteCalculations = false;
    m_Message_ReadMatrix->SetLabel(wxString(' ', 65));
}

void MyFrame::OnSaveExperiment(wxCommandEvent&) {
    m_Flag_LoadMatrix = !m_matrix_dialog->GetValue().empty();

    const wxString emptyText = CheckTextCtrlIsEmpty();
    if (!emptyText.empty()) showMessage(emptyText);
    const wxString numberText = CheckTextCtrlIsNumber();
    if (!numberText.empty()) showMessage(numberText);

    bool methodChosen = true;
    krv::Method method = krv::Method::Spmc;
    wxString defaultName;
    if (m_RadioButton_SPMC->GetValue()) {
        defaultName = "spmc_experiment.txt";
    } else if (m_RadioButton_SC->GetValue()) {
        method = krv::Method::Sc;
        defaultName = "sc_experiment.txt";
    } else {
        methodChosen = false;
        showMessage("Please choose one clustering method");
    }

    m_Experiment_path->SetLabel(wxEmptyString);
    m_Gauge->SetValue(0);

    if (emptyText.empty() && numberText.empty() && methodChosen &&
        saveCheckedExperiment(*this, method, defaultName, parameterTexts()))
        m_SavedMethod = method;

    enableOtherParams(false);
    m_Flag_CompleteCalculations = false;
    m_ParameterAenderung = 0;
}

void MyFrame::OnOpenExperiment(wxCommandEvent&) {
    const wxString path = selectFile(s_extDef);
    if (path.empty()) return;
    if (holdsLineBreak(path)) {
        showMessage(wxString(LINE_BREAK_IN_PATH) + "The experiment has not been opened.");
        return;
    }
    s_extDef = path.AfterLast('.');

    // Only the header is read, however large the file.
    const krv::ExperimentHeaderLines header = krv::readExperimentHeader(std::string(path.fn_str()));
    if (header.failure) {
        // In the toolkit's own words for a file it cannot open.
        if (header.failure.kind == krv::FailureKind::NotRegularFile)
            wxLogError("can't open file '%s' (%s)", path, wxString::FromUTF8(header.failure.reason()));
        else
            wxLogSysError(header.failure.error, "can't open file '%s'", path);
        return;
    }
    // Lines 1 to 14 are read by number: a shorter file is not an experiment.
    if (header.count < 15) {
        showMessage("This is not a complete experiment file.");
        return;
    }

    const auto fields = parameterFields();
    for (std::size_t i = 0; i < fields.size(); ++i) setFieldText(fields[i], lineText(header.lines[i + 1]));
    setFieldText(m_matrix_dialog, lineText(header.lines[13]));
    m_Experiment_path->SetLabelText(path);

    // The opened header announces its method's results, as a saved one does.
    const std::string& method = header.lines[14];
    if (method == krv::methodName(krv::Method::Spmc)) {
        m_resultsMenu->Enable(Menu_Results_ShowDiagr1, true);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr2, false);
        m_RadioButton_SPMC->SetValue(true);
        m_SavedMethod = krv::Method::Spmc;
    } else if (method == krv::methodName(krv::Method::Sc)) {
        m_resultsMenu->Enable(Menu_Results_ShowDiagr2, true);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr1, false);
        m_RadioButton_SC->SetValue(true);
        m_SavedMethod = krv::Method::Sc;
    }

    // A gauge range cannot be negative; such a text shows an empty bar like 0.
    const int steps = std::max(krv::convertInteger(toUtf8(m_NTsteps_text->GetValue())).value, 0);
    m_Gauge->SetRange(steps);
    m_Gauge->SetValue(steps);

    enableOtherParams(false);
    m_Flag_CompleteCalculations = true;
    m_Message_ReadMatrix->SetLabel("Calculations have been completed");
}
