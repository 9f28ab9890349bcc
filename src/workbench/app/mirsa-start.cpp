// The Start command: runs the chosen clustering method on the saved experiment.
#include <new>
#include <string>

#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "message_box.h"
#include "parameter_form.h"
#include "clustering.h"
#include "engine_adapter.h"
#include "experiment_header.h"
#include "parameter_checks.h"

namespace {

const char* const PLEASE_SAVE = "Please save the experiment and press 'start' again";

void warnIfLarge(int numberOfRows) {
    if (numberOfRows > 1000) showMessage("The calculation can take several minutes. \n Press OK");
}

}  // namespace

void MyFrame::OnStartAlgorithm(wxCommandEvent&) {
    wxGauge* const gauge = mPanel->progressBar();
    if (!m_workflow.m_MatrixOK) {
        if (mPanel->experimentPath().empty()) showMessage(PLEASE_SAVE);
        mPanel->setExperimentPath(krv::FilePath());
        return;
    }
    gauge->SetValue(0);

    // Values that break the form's rules never reach the engine.
    for (const wxString& problems : {CheckTextCtrlIsEmpty(), CheckTextCtrlIsNumber()}) {
        if (!problems.empty()) {
            showMessage(problems);
            return;
        }
    }

    const krv::RunParameters p = krv::runParameters(mPanel->parameterTexts());
    const wxCharBuffer matrixPath = mPanel->matrixPath().fn_str();
    // A copy: a Start that finds edits empties the form's.
    const krv::FilePath experiment = mPanel->experimentPath();

    gauge->SetRange(p.ntsteps);

    const krv::Method method = chosenMethod();
    if (m_workflow.startFindsEdits(CheckTextCtrlIsModified(), method)) {
        disableMenuResults();
        mPanel->setExperimentPath(krv::FilePath());
        gauge->SetValue(0);
        showMessage("One or several parameters have been modified.");
    }
    if (m_workflow.m_Flag_CompleteCalculations) {
        gauge->SetValue(p.ntsteps);
        showMessage("Calculations have been completed");
        return;
    }
    if (!m_workflow.m_Flag_LoadMatrix) return;
    // New after Save empties the path: a run would write its results nowhere.
    // A matrix path changed since the Save is not the one it checked.
    if (!m_workflow.m_Flag_SaveExperiment || !m_workflow.m_MatrixChecked ||
        mPanel->experimentPath().empty()) {
        showMessage(PLEASE_SAVE);
        return;
    }

    const bool spmc = method == krv::Method::Spmc;
    warnIfLarge(m_workflow.m_NumberOfRows);
    mPanel->setStatus(spmc ? "Computing the neighborhood matrix..." : "Algorithm is running...");
    krv::repaintNow();
    krv::RunReport report;
    try {
        report = spmc ? ClusteringAlgorithm(p.knear, p.mins, p.stabmin, p.q, p.mcs, p.schwelle,
                                            p.tmin, p.tmax, p.ntsteps, p.deltaTmin,
                                            matrixPath.data(), experiment.bytes().c_str(), gauge,
                                            mPanel->statusLabel())
                      : SequentalClusteringAlgorithm(p.knear, p.mins, p.stabmin, p.q, p.mcs,
                                                     p.schwelle, p.tmin, p.tmax, p.ntsteps,
                                                     p.deltaTmin, matrixPath.data(),
                                                     experiment.bytes().c_str(), gauge, p.toleranz);
    } catch (const std::bad_alloc&) {  // the engine catches its own; this is the window's
        report.failure.kind = krv::FailureKind::OutOfMemory;
    }

    m_workflow.runEnds(!report.failure);
    if (report.failure) {
        disableMenuResults();
        gauge->SetValue(0);
        mPanel->setStatus("The run has been stopped");
        showMessage(wxString::FromUTF8(
            krv::runFailureMessage(report, std::string(experiment.text().utf8_str())).c_str()));
        return;
    }
    if (!spmc) mPanel->setStatus("Calculations have been completed");  // SPMC's run says so itself
    setMenuResults(method);
}
