// The main window's form: the panel that fills the frame, with the boxes
// "Parameters", "Other Parameters" (and "Change values") and "Matrix and
// Experiment Info" (the matrix path with "Load matrix", the experiment path,
// the progress bar and the status label), and the row of command buttons.
// Its buttons' and check box's commands go on to the frame's event table.
#pragma once

#include <wx/gbsizer.h>
#include <wx/wx.h>

#include <array>
#include <functional>
#include <utility>

#include "file_path.h"
#include "parameter_checks.h"

class ParameterForm : public wxPanel {
public:
    explicit ParameterForm(wxWindow* frame);

    // The eleven parameter texts in their fixed order, as the checks, the
    // header and the run take them.
    krv::ParameterTexts parameterTexts() const;
    // Texts put in by the program carry no edit mark.
    void setParameterTexts(const std::array<wxString, 11>& texts);
    // Whether the user has changed any of the eleven fields, or the matrix
    // path field, since the program last set it.
    bool parametersEdited() const;
    bool matrixPathEdited() const;

    // A long path shows its end, the file's name, and whole in a tooltip.
    wxString matrixPath() const;
    void setMatrixPath(const wxString& path);  // no edit mark either
    // Called after every change of the matrix path field's text, the user's
    // and the program's alike.
    void onMatrixPathChange(std::function<void()> handler) { m_matrixPathChange = std::move(handler); }
    // The current experiment file; empty when there is none. Its label is
    // cut at its start where it is too narrow, so that the file's name
    // shows; the tooltip and the text for assistive software hold it whole.
    const krv::FilePath& experimentPath() const { return m_experimentPath; }
    void setExperimentPath(const krv::FilePath& path);
    void setStatus(const wxString& text);

    // Handed to the engine, which drives them during a run.
    wxGauge* progressBar() const { return m_Gauge; }
    wxStaticText* statusLabel() const { return m_Message_ReadMatrix; }

    // Unlocks (true) or locks fields 3 to 11, and ticks "Change values" to
    // match; fields 1 and 2 stay editable.
    void enableOtherParams(bool enable);

private:
    friend class FrameProbe;

    std::array<wxTextCtrl*, 11> parameterFields() const;
    std::array<wxStaticText*, 11> parameterLabels() const;
    void layOut();

    // The toolkit owns every one of them.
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
    wxCheckBox* m_changeValue_box;
    wxButton* m_save_button;
    wxButton* m_start_button;
    wxButton* m_results_button;
    wxButton* m_close_button;
    wxGridBagSizer* m_topsizer;
    wxGridBagSizer* m_params_sizer;
    wxGridBagSizer* m_matrix_sizer;
    wxGridBagSizer* m_otherparams_sizer;
    wxBoxSizer* m_buttons_sizer;
    wxBoxSizer* m_label_sizer;
    wxStaticText* m_frame_label;

    krv::FilePath m_experimentPath;
    std::function<void()> m_matrixPathChange;
};
