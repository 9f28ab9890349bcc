// The Start command: runs the chosen clustering method on the saved experiment.
#include <new>
#include <string>

#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "message_box.h"
#include "clustering.h"
#include "engine_adapter.h"
#include "experiment_header.h"
#include "parameter_checks.h"

namespace {

// Shown when Start finds no passed matrix check and no experiment path, and when the form has no
// valid save to write into.
const char* const PLEASE_SAVE = "Please save the experiment and press 'start' again";

void warnIfLarge(int numberOfRows) {
    // Above 1000 rows only: 1001 rows warn, 1000 do not.
    if (numberOfRows > 1000) showMessage("The calculation can take several minutes. \n Press OK");
}

}  // namespace

void MyFrame::OnStartAlgorithm(wxCommandEvent&) {
    // m_MatrixOK is set by the check in Save, so Start does nothing until a Save has found the
    // matrix valid; the path label is cleared either way.
    if (!m_MatrixOK) {
        if (m_Experiment_path->GetLabelText().empty()) showMessage(PLEASE_SAVE);
        m_Experiment_path->SetLabel(wxEmptyString);
        return;
    }
    m_Gauge->SetValue(0);

    // Values that break the form's rules never reach the engine.
    for (const wxString& problems : {CheckTextCtrlIsEmpty(), CheckTextCtrlIsNumber()}) {
        if (!problems.empty()) {
            showMessage(problems);
            return;
        }
    }

    const krv::RunParameters p = krv::runParameters(parameterTexts());
    // The buffers are kept for the whole run because the engine receives pointers into them.
    const wxCharBuffer matrixPath = m_matrix_dialog->GetValue().fn_str();
    const wxString experiment = m_Experiment_path->GetLabelText();
    const wxCharBuffer experimentPath = experiment.fn_str();

    // The gauge counts temperature steps, so a finished run fills it.
    m_Gauge->SetRange(p.ntsteps);

    const krv::Method method =
        m_RadioButton_SC->GetValue() ? krv::Method::Sc : krv::Method::Spmc;
    // Example: if the experiment was saved as SPMC and SC is now chosen, the code is 1 and a new
    // Save is required; without a valid save the form's edit marks decide, 1 for a parameter and 2
    // for the matrix path.
    if (!m_Flag_SaveExperiment)
        m_ParameterAenderung = CheckTextCtrlIsModified();
    else if (method != m_SavedMethod)
        m_ParameterAenderung = 1;  // the header announces the other method's results

    if (m_ParameterAenderung == 1 || m_ParameterAenderung == 2) {
        disableMenuResults();
        m_Flag_CompleteCalculations = false;
        m_Flag_SaveExperiment = false;
        m_Experiment_path->SetLabel(wxEmptyString);
        m_Gauge->SetValue(0);
        showMessage("One or several parameters have been modified.");
    }
    // A completed run whose form has not changed is not repeated; the gauge is filled and the
    // message shown.
    if (m_Flag_CompleteCalculations) {
        m_Gauge->SetValue(p.ntsteps);
        showMessage("Calculations have been completed");
        return;
    }
    // Without a loaded matrix path, Start ends silently.
    if (!m_Flag_LoadMatrix) return;
    // New after Save empties the path: a run would write its results nowhere.
    if (!m_Flag_SaveExperiment || m_Experiment_path->GetLabelText().empty()) {
        showMessage(PLEASE_SAVE);
        return;
    }

    const bool spmc = m_RadioButton_SPMC->GetValue();
    warnIfLarge(m_NumberOfRows);
    m_Message_ReadMatrix->SetLabel(spmc ? "Computing the neighborhood matrix..."
                                        : "Algorithm is running...");
    // Repaints before the run blocks the window, so the new label is visible.
    krv::repaintNow();
    krv::RunReport report;
    try {
        report = spmc ? ClusteringAlgorithm(p.knear, p.mins, p.stabmin, p.q, p.mcs, p.schwelle,
                                            p.tmin, p.tmax, p.ntsteps, p.deltaTmin,
                                            matrixPath.data(), experimentPath.data(), m_Gauge,
                                            m_Message_ReadMatrix)
                      : SequentalClusteringAlgorithm(p.knear, p.mins, p.stabmin, p.q, p.mcs,
                                                     p.schwelle, p.tmin, p.tmax, p.ntsteps,
                                                     p.deltaTmin, matrixPath.data(),
                                                     experimentPath.data(), m_Gauge, p.toleranz);
    } catch (const std::bad_alloc&) {  // the engine catches its own; this is the window's
        report.failure.kind = krv::FailureKind::OutOfMemory;
    }

    // Either way the next run needs a new Save, which empties the file.
    m_Flag_SaveExperiment = false;
    // On failure no result is offered and the gauge returns to empty.
    if (report.failure) {
        disableMenuResults();
        m_Flag_CompleteCalculations = false;
        m_Gauge->SetValue(0);
        m_Message_ReadMatrix->SetLabel("The run has been stopped");
        showMessage(wxString::FromUTF8(
            krv::runFailureMessage(report, std::string(experiment.utf8_str())).c_str()));
        return;
    }
    // Only the results of the method that ran are enabled; the other entry is disabled.
    if (spmc) {
        m_resultsMenu->Enable(Menu_Results_ShowDiagr1, true);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr2, false);
    } else {
        m_Message_ReadMatrix->SetLabel("Calculations have been completed");
        m_resultsMenu->Enable(Menu_Results_ShowDiagr2, true);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr1, false);
    }
    m_Flag_CompleteCalculations = true;
}
