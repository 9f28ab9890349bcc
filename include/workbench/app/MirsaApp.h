// The application object and the main window of the workbench.
#pragma once

#include <wx/wx.h>
#include <wx/gbsizer.h>

#include <optional>
#include <string>

#include "command_guard.h"
#include "experiment_header.h"
#include "parameter_checks.h"
#include "workflow_flags.h"

class ParameterForm;

namespace krv {

// "help.pdf" in the folder of the executable at this path.
wxString helpDocumentPath(const wxString& executablePath);

}  // namespace krv

class MyApp : public GuardedApp {
public:
    bool OnInit() override;
};

// Every command is a handler reached through the event table; what the
// window holds is its own.
class MyFrame : public wxFrame {
public:
    explicit MyFrame(const wxString& title);

private:
    // The workbench's tests reach the window through this one class.
    friend class FrameProbe;

    void createMenu();
    void createToolBar();
    void createControls();
    // Minimum and first size of the frame: the whole layout, status bar included.
    void fitToLayout();

    void enableOtherParams(bool enable);
    // The enabled Results item records which method's results exist: the
    // item of this method, or none.
    void setMenuResults(std::optional<krv::Method> resultsOf);
    void disableMenuResults();
    krv::Method chosenMethod() const;
    // The file selector of Load matrix and Open, with this default extension.
    wxString selectFile(const wxString& defaultExtension);
    // True, after the box, when the path holds a line break.
    static bool refusesLineBreak(const wxString& path, const wxString& box);
    // True, after a box that says why and then the consequence, when the
    // path cannot stand in an experiment header.
    static bool refusesMatrixPath(const wxString& path, const wxString& consequence);

    // Form checks; each returns one line per problem, empty when there is none.
    wxString CheckTextCtrlIsEmpty();
    wxString CheckTextCtrlIsNumber();
    int CheckTextCtrlIsModified();
    bool CheckMatrix();

    // Command handlers.
    void OnCheckboxOK(wxCommandEvent& event);
    void OnClickLoad(wxCommandEvent& event);
    void OnNewExperiment(wxCommandEvent& event);
    void OnSaveExperiment(wxCommandEvent& event);
    void OnOpenExperiment(wxCommandEvent& event);
    void OnStartAlgorithm(wxCommandEvent& event);
    void OnGenerateMatrix(wxCommandEvent& event);
    void OnPrintExperiment(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    // The end of a Save whose form passed its checks; true when it was written.
    bool saveCheckedExperiment(krv::Method method, const wxString& defaultName,
                               const krv::ParameterTexts& texts);

    // Results, help, about and close: commands that leave the experiment as it is.
    void ShowDiagram1();
    void ShowDiagram2();
    void OnShowDiagr1(wxCommandEvent& event);
    void OnShowDiagr2(wxCommandEvent& event);
    void OnClickResults(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

    // Widgets; the toolkit owns every one of them.
    wxToolBar* m_Toolbar = nullptr;
    ParameterForm* mPanel = nullptr;
    wxMenu* m_resultsMenu = nullptr;
    wxRadioButton* m_RadioButton_SPMC = nullptr;
    wxRadioButton* m_RadioButton_SC = nullptr;
    wxGridBagSizer* m_panelsizer = nullptr;

    // Where the experiment stands; all cleared at start.
    krv::WorkflowFlags m_workflow;
    // The extensions of the matrix chosen last and of the experiment opened
    // last: the next selector's default.
    wxString m_matrixExtension;
    wxString m_experimentExtension;
    // What the last matrix check found, for Save's box; empty when nothing.
    std::string m_matrixFault;

    wxDECLARE_EVENT_TABLE();
};
