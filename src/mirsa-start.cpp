// The Start command: runs the chosen clustering method on the saved experiment.
#include <string>

#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "message_box.h"
#include "clustering.h"
#include "engine/experiment_header.h"
#include "form_numbers.h"

namespace {

const char* const PLEASE_SAVE = "Please save the experiment and press 'start' again";

// The ok flag is ignored; here these run only after the form's checks have passed.
int integerValue(const wxTextCtrl* field) {
    return krv::convertInteger(std::string(field->GetValue().utf8_str())).value;
}

double realValue(const wxTextCtrl* field) {
    return krv::convertReal(std::string(field->GetValue().utf8_str())).value;
}

void warnIfLarge(int numberOfRows) {
    if (numberOfRows > 1000) showMessage("The calculation can take several minutes. \n Press OK");
}

}  // namespace

void MyFrame::OnStartAlgorithm(wxCommandEvent&) {
    // Without an accepted matrix the run stops; if no experiment is saved, the user is asked to
    // save first, and the path label is cleared either way.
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

    const int knear = integerValue(m_knear_text);
    const int mins = integerValue(m_mins_text);
    const int stabmin = integerValue(m_stabmin_text);
    const int q = integerValue(m_Q_text);
    const int mcs = integerValue(m_MCS_text);
    const double schwelle = realValue(m_schwelle_text);
    const double tmin = realValue(m_Tmin_text);
    const double tmax = realValue(m_Tmax_text);
    const int ntsteps = integerValue(m_NTsteps_text);
    const double deltaTmin = realValue(m_deltaTmin_text);
    const double toleranz = realValue(m_toleranz_text);
    // The buffers are held so that the data() pointers passed to the algorithms stay valid for the
    // whole run.
    const wxCharBuffer matrixPath = m_matrix_dialog->GetValue().fn_str();
    const wxCharBuffer experimentPath = m_Experiment_path->GetLabelText().fn_str();

    // A gauge at ntsteps reads as full, as in the completed branch below.
    m_Gauge->SetRange(ntsteps);

    const krv::Method method =
        m_RadioButton_SC->GetValue() ? krv::Method::Sc : krv::Method::Spmc;
    // Without a save since, the state comes from the form: 0 unchanged, 1 a parameter field
    // edited, 2 the matrix path edited. After a save, only a change of method counts, as change 1.
    if (!m_Flag_SaveExperiment)
        m_ParameterAenderung = CheckTextCtrlIsModified();
    else if (method != m_SavedMethod)
        m_ParameterAenderung = 1;  // the header announces the other method's results

    // Any change voids earlier results: the results menus, the completed flag and the saved flag
    // are cleared. Clearing the path label makes the save check below refuse the run until the
    // experiment is saved again.
    if (m_ParameterAenderung == 1 || m_ParameterAenderung == 2) {
        disableMenuResults();
        m_Flag_CompleteCalculations = false;
        m_Flag_SaveExperiment = false;
        m_Experiment_path->SetLabel(wxEmptyString);
        m_Gauge->SetValue(0);
        showMessage("One or several parameters have been modified.");
    }
    // Finished and unchanged: the full gauge and a message, with no new run.
    if (m_Flag_CompleteCalculations) {
        m_Gauge->SetValue(ntsteps);
        showMessage("Calculations have been completed");
        return;
    }
    // No matrix loaded: nothing happens and nothing is shown.
    if (!m_Flag_LoadMatrix) return;
    // New after Save empties the path: a run would write its results nowhere.
    if (!m_Flag_SaveExperiment || m_Experiment_path->GetLabelText().empty()) {
        showMessage(PLEASE_SAVE);
        return;
    }

    // The SPMC run gets the label for its own status text and enables only diagram 1. The SC run
    // gets the tolerance instead, sets its own completion text and enables only diagram 2.
    if (m_RadioButton_SPMC->GetValue()) {
        warnIfLarge(m_NumberOfRows);
        m_Message_ReadMatrix->SetLabel("Computing the neighborhood matrix...");
        ClusteringAlgorithm(knear, mins, stabmin, q, mcs, schwelle, tmin, tmax, ntsteps, deltaTmin,
                            matrixPath.data(), experimentPath.data(), m_Gauge,
                            m_Message_ReadMatrix);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr1, true);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr2, false);
    } else {
        warnIfLarge(m_NumberOfRows);
        m_Message_ReadMatrix->SetLabel("Algorithm is running...");
        SequentalClusteringAlgorithm(knear, mins, stabmin, q, mcs, schwelle, tmin, tmax, ntsteps,
                                     deltaTmin, matrixPath.data(), experimentPath.data(), m_Gauge,
                                     toleranz);
        m_Message_ReadMatrix->SetLabel("Calculations have been completed");
        m_resultsMenu->Enable(Menu_Results_ShowDiagr2, true);
        m_resultsMenu->Enable(Menu_Results_ShowDiagr1, false);
    }
    // The cleared saved flag makes the next Start recheck the form. Unchanged fields lead to the
    // completed message; edited ones void the results and ask for a new save.
    m_Flag_CompleteCalculations = true;
    m_Flag_SaveExperiment = false;
}
