// The experiment commands of the main window: New, Save and Open.
#include <algorithm>
#include <array>
#include <string>

#include <wx/filedlg.h>
#include <wx/log.h>

#include "file_text.h"
#include "MirsaApp.h"
#include "MirsaMakros.h"
#include "message_box.h"
#include "engine.h"
#include "experiment_header.h"
#include "parameter_checks.h"
#include "parameter_form.h"
#include "replace_file.h"

namespace {

std::string toUtf8(const wxString& text) {
    return std::string(text.utf8_str());
}

// The experiment's path is shown and printed as one line (the path label, the
// report's "Experiment file:" line).
const char* const LINE_BREAK_IN_PATH =
    "The experiment file's name must not hold a line break (LF or CR).\n";

// Why a header line does not fit where Open would put it; `line` is one of
// the parameters (1 to 11) or the matrix path.
wxString overLongLineText(std::size_t line) {
    const std::size_t limit = krv::headerLineLimit(line);
    const wxString what =
        line == krv::MATRIX_PATH_LINE
            ? wxString::Format("The matrix file's name in this experiment file is longer than a path can be "
                               "(%zu bytes).",
                               limit)
            : wxString::Format("The value of '%s' in this experiment file is longer than its field can hold "
                               "(%zu bytes).",
                               krv::parameterLabels[line - krv::parameterLine(0)], limit);
    return what + "\nThe experiment has not been opened.";
}

// The first parameter whose text needs more bytes in its field than a field
// holds (a line that is not UTF-8 reads as Latin-1, one or two bytes for
// each of its bytes); 0 when all fit.
std::size_t firstTextTooLong(const std::array<wxString, krv::PARAMETER_COUNT>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t line = krv::parameterLine(i);
        if (texts[i].utf8_str().length() > krv::headerLineLimit(line)) return line;
    }
    return 0;
}

}  // namespace

// The matrix check once per chosen matrix, then the save dialog and the header.
bool MyFrame::saveCheckedExperiment(krv::Method method, const wxString& defaultName,
                                    const krv::ParameterTexts& texts) {
    // A typed or pasted matrix path becomes one line of the header too.
    if (refusesMatrixPath(mPanel->matrixPath(), "The experiment has not been saved.")) return false;
    if (!m_workflow.m_MatrixChecked) {
        mPanel->setStatus("Checking matrix..." + wxString(' ', 40));
        m_workflow.matrixChecked(CheckMatrix());
    }
    // What the check found holds until the next Load matrix: a matrix found
    // not valid never reaches a run.
    if (!m_workflow.m_MatrixOK) {
        showMessage("Matrix is not valid. Please check the matrix file (see help)" +
                    wxString::FromUTF8(m_matrixFault.empty() ? "" : "\n" + m_matrixFault));
        return false;
    }
    // The engine takes no more points than it has room for: say so in its
    // words before any file is written.
    if (m_workflow.m_NumberOfRows > krv::maxindex) {
        showMessage(wxString::FromUTF8(krv::tooManyPointsText(m_workflow.m_NumberOfRows).c_str()) +
                    "\nThe experiment has not been saved.");
        return false;
    }

    mPanel->setStatus("Distance matrix is valid" + wxString(' ', 31));
    if (m_workflow.m_NumberOfRows < krv::runParameters(texts).mins)
        showMessage("Attention: Matrix dimension is smaller than minimal cluster detection size");

    wxFileDialog dialog(this, "Save file dialog", wxEmptyString, defaultName,
                        "Text files (*.txt)|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(0);
    m_workflow.saveDialogOpens();
    if (dialog.ShowModal() != wxID_OK) return false;

    const krv::FilePath path = krv::FilePath::fromText(dialog.GetPath());
    if (refusesLineBreak(path.text(), wxString(LINE_BREAK_IN_PATH) + "The experiment has not been saved."))
        return false;
    const std::string header =
        krv::formatExperimentHeader(texts, toUtf8(mPanel->matrixPath()), method);
    // The file is replaced whole: a failed write leaves an earlier one intact.
    const krv::Failure failure = krv::replaceFile(path.bytes(), header);
    if (failure) {
        showMessage("The experiment file '" + path.text() + "' could not be written (" +
                    wxString::FromUTF8(failure.reason()) + ").\nThe experiment has not been saved.");
        return false;
    }
    mPanel->setExperimentPath(path);
    m_workflow.saved(method);
    return true;
}

void MyFrame::OnNewExperiment(wxCommandEvent&) {
    disableMenuResults();
    mPanel->setParameterTexts({KNEAR_TEXT, MINS_TEXT, STABMIN_TEXT, Q_TEXT, MCS_TEXT,
                               SCHWELLE_TEXT, TMIN_TEXT, TMAX_TEXT, NTSTEPS_TEXT,
                               DELTATMIN_TEXT, TOLERANZ_TEXT});
    mPanel->setMatrixPath(wxEmptyString);
    mPanel->setExperimentPath(krv::FilePath());
    mPanel->progressBar()->SetValue(0);
    enableOtherParams(false);
    m_workflow.newExperiment();
    mPanel->setStatus(wxString(' ', 65));
}

void MyFrame::OnSaveExperiment(wxCommandEvent&) {
    m_workflow.saveBegins(!mPanel->matrixPath().empty());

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

    mPanel->setExperimentPath(krv::FilePath());
    mPanel->progressBar()->SetValue(0);

    if (emptyText.empty() && numberText.empty() && methodChosen)
        saveCheckedExperiment(method, defaultName, mPanel->parameterTexts());

    enableOtherParams(false);
    m_workflow.saveEnds();
}

void MyFrame::OnOpenExperiment(wxCommandEvent&) {
    const krv::FilePath path = krv::FilePath::fromText(selectFile(m_experimentExtension));
    if (path.text().empty()) return;
    if (refusesLineBreak(path.text(), wxString(LINE_BREAK_IN_PATH) + "The experiment has not been opened."))
        return;
    m_experimentExtension = path.text().AfterLast('.');

    // Only the header is read, however large the file, and of each line no
    // more than the form can hold: a longer one would be cut in its field,
    // and a later Save would write a changed value.
    const krv::ExperimentHeaderLines header =
        krv::readExperimentHeader(path.bytes(), krv::HeaderReading::ForTheForm);
    if (header.failure.kind == krv::FailureKind::TooLarge) {
        showMessage(overLongLineText(header.overLong));
        return;
    }
    if (header.failure) {
        // In the toolkit's own words for a file it cannot open.
        if (header.failure.kind == krv::FailureKind::NotRegularFile)
            wxLogError("can't open file '%s' (%s)", path.text(), wxString::FromUTF8(header.failure.reason()));
        else
            wxLogSysError(header.failure.error, "can't open file '%s'", path.text());
        return;
    }
    // The lines up to the method's are read by number: a shorter file is not
    // an experiment.
    if (header.count <= krv::METHOD_LINE) {
        showMessage("This is not a complete experiment file.");
        return;
    }

    std::array<wxString, krv::PARAMETER_COUNT> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lineText(header.lines[krv::parameterLine(i)]);
    if (const std::size_t line = firstTextTooLong(texts)) {
        showMessage(overLongLineText(line));
        return;
    }
    mPanel->setParameterTexts(texts);
    mPanel->setMatrixPath(lineText(header.lines[krv::MATRIX_PATH_LINE]));
    mPanel->setExperimentPath(path);

    // The opened header announces its method's results, as a saved one does.
    const std::optional<krv::Method> announced = krv::methodNamed(header.lines[krv::METHOD_LINE]);
    if (announced) {
        setMenuResults(announced);
        (*announced == krv::Method::Spmc ? m_RadioButton_SPMC : m_RadioButton_SC)->SetValue(true);
    }

    // A gauge range cannot be negative; such a text shows an empty bar like 0.
    const int steps = std::max(krv::runParameters(mPanel->parameterTexts()).ntsteps, 0);
    mPanel->progressBar()->SetRange(steps);
    mPanel->progressBar()->SetValue(steps);

    enableOtherParams(false);
    m_workflow.opened(announced);
    mPanel->setStatus("Calculations have been completed");
}
