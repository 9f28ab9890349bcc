// The application object and the main window of the workbench.
#pragma once

#include <wx/wx.h>
#include <wx/gbsizer.h>

#include <array>

#include "command_guard.h"
#include "experiment_header.h"
#include "parameter_checks.h"

namespace krv {

// The SC report of an experiment: its path up to the last "." (sought in the
// whole path, folder names included), then ".pdf".
wxString scReportPath(const wxString& experimentPath);
// "help.pdf" in the folder of the executable at this path.
wxString helpDocumentPath(const wxString& executablePath);

}  // namespace krv

class MyApp : public GuardedApp {
public:
    bool OnInit() override;
};

class MyFrame : public wxFrame {
public:
    explicit MyFrame(const wxString& title);

    void enableOtherParams(bool enable);
    void disableMenuResults();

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

    // Results, help, about and close: commands that leave the experiment as it is.
    void ShowDiagram1();
    void ShowDiagram2();
    void OnShowDiagr1(wxCommandEvent& event);
    void OnShowDiagr2(wxCommandEvent& event);
    void OnClickResults(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

private:
    void createMenu();
    void createToolBar();
    void createControls();
    // The file selector of Load matrix and Open, with this default extension.
    wxString selectFile(const wxString& defaultExtension);
    // Minimum and first size of the frame: the whole layout, status bar included.
    void fitToLayout();
    // The eleven parameter fields in their fixed order.
    std::array<wxTextCtrl*, 11> parameterFields() const;
    // Their texts, as the checks and the run take them.
    krv::ParameterTexts parameterTexts() const;

public:
    // Widgets; the toolkit owns every one of them.
    wxToolBar* m_Toolbar;
    wxPanel* mPanel;
    wxPanel* m_params_panel;
    wxPanel* m_matrix_panel;
    wxPanel* m_otherparams_panel;
    wxStaticBoxSizer* m_params_box;
    wxStaticBoxSizer* m_matrix_box;
    wxStaticBoxSizer* m_otherparams_box;
    wxTextCtrl* m_knear_text;
    wxStaticText* m_knear_label;
    wxTextCtrl* m_mins_text;
    wxStaticText* m_mins_label;
    wxButton* m_matrix_button;
    wxTextCtrl* m_matrix_dialog;
    wxStaticText* m_matrix_search_label;
    wxStaticText* m_matrix_label;
    wxTextCtrl* m_stabmin_text;
    wxStaticText* m_stabmin_label;
    wxTextCtrl* m_Q_text;
    wxStaticText* m_Q_label;
    wxTextCtrl* m_MCS_text;
    wxStaticText* m_MCS_label;
    wxTextCtrl* m_schwelle_text;
    wxStaticText* m_schwelle_label;
    wxTextCtrl* m_Tmin_text;
    wxStaticText* m_Tmin_label;
    wxTextCtrl* m_Tmax_text;
    wxStaticText* m_Tmax_label;
    wxTextCtrl* m_NTsteps_text;
    wxStaticText* m_NTsteps_label;
    wxTextCtrl* m_deltaTmin_text;
    wxStaticText* m_deltaTmin_label;
    wxTextCtrl* m_toleranz_text;
    wxStaticText* m_toleranz_label;
    wxStaticText* m_Experiment_label;
    wxStaticText* m_Experiment_path;
    wxStaticText* m_Gauge_label;
    wxGauge* m_Gauge;
    wxStaticText* m_Message_ReadMatrix;
    wxMenu* m_resultsMenu;
    wxRadioButton* m_RadioButton_SPMC;
    wxRadioButton* m_RadioButton_SC;
    wxCheckBox* m_changeValue_box;
    wxButton* m_save_button;
    wxButton* m_start_button;
    wxButton* m_results_button;
    wxButton* m_close_button;
    wxGridBagSizer* m_panelsizer;
    wxGridBagSizer* m_topsizer;
    wxGridBagSizer* m_params_sizer;
    wxGridBagSizer* m_matrix_sizer;
    wxGridBagSizer* m_otherparams_sizer;
    wxBoxSizer* m_buttons_sizer;
    wxBoxSizer* m_label_sizer;
    wxStaticText* m_frame_label;

    // Workflow flags: where the experiment stands.
    bool m_Flag_LoadMatrix;
    bool m_Flag_SaveExperiment;
    bool m_Flag_CompleteCalculations;
    int m_ParameterAenderung;
    bool m_MatrixOK;
    bool m_MatrixChecked;
    int m_NumberOfRows;

private:
    // Method of the last Save: Start takes a switch after it for an edit.
    krv::Method m_SavedMethod = krv::Method::Spmc;

    wxDECLARE_EVENT_TABLE();
};
