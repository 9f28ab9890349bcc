// The main window's form: its controls, their layout and their texts.
#include "parameter_form.h"

#include "MirsaMakros.h"


namespace {

// A text put in by the program carries no edit mark.
void setProgramText(wxTextCtrl* field, const wxString& text) {
    // ChangeValue sends no text event, so the matrix field's typed-change handler does not run;
    // DiscardEdits clears the modified flag, so parametersEdited and matrixPathEdited see only
    // what the user types afterwards.
    field->ChangeValue(text);
    field->DiscardEdits();
}

// A label and its field in one row of a box grid; column 1 is the one that grows.
void addFormRow(wxGridBagSizer* grid, int row, wxWindow* left, wxWindow* right) {
    // The right item may be null for a row that holds only its left item, as the status text does;
    // every item gets a border of 5 on each side.
    grid->Add(left, wxGBPosition(row, 0), wxDefaultSpan, wxEXPAND | wxALL, 5);
    if (right)
        grid->Add(right, wxGBPosition(row, 1), wxDefaultSpan, wxEXPAND | wxALL, 5);
}

}  // namespace

// The controls are made in the order in which the keyboard focus moves
// through them.
ParameterForm::ParameterForm(wxWindow* frame) : wxPanel(frame, wxID_ANY) {
    // The sizers are only filled in layOut; once added, each nested sizer belongs to its parent
    // sizer, and each grid belongs to the panel it is set on.
    m_topsizer = new wxGridBagSizer(5, 5);
    m_params_sizer = new wxGridBagSizer(5, 5);
    m_matrix_sizer = new wxGridBagSizer(5, 5);
    m_otherparams_sizer = new wxGridBagSizer(5, 5);
    m_buttons_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_label_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_params_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Parameters");
    m_matrix_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Matrix and Experiment Info");
    m_otherparams_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Other Parameters");
    // The toolkit wants a box's content to be children of the box itself.
    m_params_panel = new wxPanel(m_params_box->GetStaticBox(), wxID_ANY);
    m_matrix_panel = new wxPanel(m_matrix_box->GetStaticBox(), wxID_ANY);
    m_otherparams_panel = new wxPanel(m_otherparams_box->GetStaticBox(), wxID_ANY);

    // p is the parent of the next group of controls; the knear and mins fields go into the
    // Parameters box.
    wxPanel* p = m_params_panel;
    m_knear_text = new wxTextCtrl(p, TextCtrl_knear, KNEAR_TEXT);
    m_knear_label = new wxStaticText(p, wxID_ANY, KNEAR_LABEL);
    m_mins_text = new wxTextCtrl(p, TextCtrl_mins, MINS_TEXT);
    m_mins_label = new wxStaticText(p, wxID_ANY, MINS_LABEL);

    p = m_matrix_panel;
    m_matrix_button = new wxButton(p, Button_Load, MATRIX_BUTTON);
    // It starts empty; setMatrixPath fills it, or the user types into it.
    m_matrix_dialog = new wxTextCtrl(p, TextCtrl_matrix, "");
    // What the user types: its tooltip, and the frame hears of the change
    // (the program's own changes tell it themselves).
    m_matrix_dialog->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        // The tooltip shows the whole path when the field is too narrow for it.
        m_matrix_dialog->SetToolTip(m_matrix_dialog->GetValue());
        // The callback may be unset, so it is tested before each call.
        if (m_matrixPathChange) m_matrixPathChange();
        event.Skip();
    });
    m_matrix_search_label = new wxStaticText(p, wxID_ANY, MATRIXSEARCH_LABEL);
    m_matrix_label = new wxStaticText(p, wxID_ANY, MATRIX_LABEL);
    m_Experiment_label = new wxStaticText(p, wxID_ANY, EXPERIMENT_LABEL);
    // Sized by the layout, not by its text: GTK cuts a longer one at its
    // start, so that its end, the file's name, shows.
    m_Experiment_path = new wxStaticText(p, Experiment_Path, EXPERIMENT_PATH, wxDefaultPosition,
                                         wxDefaultSize, wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    m_Gauge_label = new wxStaticText(p, wxID_ANY, "Calculations in progress");
    // A range of 100 holds only until a run: the Start command sets the range to NT_Steps first.
    m_Gauge = new wxGauge(p, ID_Gauge, 100, wxDefaultPosition, wxSize(50, 20), wxGA_HORIZONTAL);
    m_Gauge->SetValue(0);
    // This is the status text that setStatus writes; it has a grid row of its own, with no field
    // beside it.
    m_Message_ReadMatrix = new wxStaticText(p, wxID_ANY, "", wxDefaultPosition, wxSize(70, 40));

    p = m_otherparams_panel;
    m_stabmin_text = new wxTextCtrl(p, TextCtrl_stabmin, STABMIN_TEXT);
    m_stabmin_label = new wxStaticText(p, wxID_ANY, STABMIN_LABEL);
    m_Q_text = new wxTextCtrl(p, TextCtrl_Q, Q_TEXT);
    m_Q_label = new wxStaticText(p, wxID_ANY, Q_LABEL);
    m_MCS_text = new wxTextCtrl(p, TextCtrl_MCS, MCS_TEXT);
    m_MCS_label = new wxStaticText(p, wxID_ANY, MCS_LABEL);
    m_schwelle_text = new wxTextCtrl(p, TextCtrl_schwelle, SCHWELLE_TEXT);
    m_schwelle_label = new wxStaticText(p, wxID_ANY, SCHWELLE_LABEL);
    m_Tmin_text = new wxTextCtrl(p, TextCtrl_Tmin, TMIN_TEXT);
    m_Tmin_label = new wxStaticText(p, wxID_ANY, TMIN_LABEL);
    m_Tmax_text = new wxTextCtrl(p, TextCtrl_Tmax, TMAX_TEXT);
    m_Tmax_label = new wxStaticText(p, wxID_ANY, TMAX_LABEL);
    m_NTsteps_text = new wxTextCtrl(p, TextCtrl_NTsteps, NTSTEPS_TEXT);
    m_NTsteps_label = new wxStaticText(p, wxID_ANY, NTSTEPS_LABEL);
    m_deltaTmin_text = new wxTextCtrl(p, TextCtrl_deltaTmin, DELTATMIN_TEXT);
    m_deltaTmin_label = new wxStaticText(p, wxID_ANY, DELTATMIN_LABEL);
    m_toleranz_text = new wxTextCtrl(p, TextCtrl_toleranz, TOLERANZ_TEXT);
    m_toleranz_label = new wxStaticText(p, wxID_ANY, TOLERANZ_LABEL);
    // enableOtherParams ticks or clears this box together with enabling fields 3 to 11.
    m_changeValue_box = new wxCheckBox(p, CHECKBOX_Change, "Change values");

    // The buttons and the frame label are children of the form itself, not of a box; layOut places
    // them below the boxes.
    m_save_button = new wxButton(this, Button_Save, "Save");
    m_start_button = new wxButton(this, Button_Start, "Start");
    m_results_button = new wxButton(this, Button_Results, "Results");
    m_close_button = new wxButton(this, Button_Close, "Close");
    m_frame_label = new wxStaticText(this, wxID_ANY, "");

    // Every control above must exist before this call, and it runs once, since each call adds the
    // same windows to the sizers.
    layOut();
}

void ParameterForm::layOut() {
    // A proportion of 1 with wxEXPAND lets each inner panel fill its box.
    m_params_box->Add(m_params_panel, 1, wxEXPAND);
    m_matrix_box->Add(m_matrix_panel, 1, wxEXPAND);
    m_otherparams_box->Add(m_otherparams_panel, 1, wxEXPAND);

    m_buttons_sizer->Add(m_save_button);
    m_buttons_sizer->AddSpacer(10);
    m_buttons_sizer->Add(m_start_button);
    m_buttons_sizer->AddSpacer(10);
    m_buttons_sizer->Add(m_results_button);
    m_buttons_sizer->AddSpacer(10);
    m_buttons_sizer->Add(m_close_button);
    m_label_sizer->Add(m_frame_label);

    // The two arrays match index for index, so labels[i] names fields[i].
    const auto fields = parameterFields();
    const auto labels = parameterLabels();
    for (size_t i = 0; i < fields.size(); ++i) {
        // Fields 1 and 2 in "Parameters", the other nine in "Other Parameters".
        if (i < 2)
            addFormRow(m_params_sizer, static_cast<int>(i), labels[i], fields[i]);
        else
            addFormRow(m_otherparams_sizer, static_cast<int>(i - 2), labels[i], fields[i]);
    }
    m_params_sizer->AddGrowableCol(1);
    // Row 9 follows the nine other-parameter rows 0 to 8, and the span of 2 lays the check box
    // across both columns.
    m_otherparams_sizer->Add(m_changeValue_box, wxGBPosition(9, 0), wxGBSpan(1, 2),
                             wxEXPAND | wxALL, 5);
    m_otherparams_sizer->AddGrowableCol(1);

    // Rows 3 and 5 stay empty, so the gauge sits in row 4 and the status text in row 6.
    addFormRow(m_matrix_sizer, 0, m_matrix_label, m_matrix_button);
    addFormRow(m_matrix_sizer, 1, m_matrix_search_label, m_matrix_dialog);
    addFormRow(m_matrix_sizer, 2, m_Experiment_label, m_Experiment_path);
    addFormRow(m_matrix_sizer, 4, m_Gauge_label, m_Gauge);
    addFormRow(m_matrix_sizer, 6, m_Message_ReadMatrix, nullptr);
    m_matrix_sizer->AddGrowableCol(1);

    // Parameters sits top left, the matrix box bottom left, and Other Parameters on the right
    // across both rows; the buttons and the frame label span both columns below them.
    m_topsizer->Add(m_params_box, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);
    m_topsizer->Add(m_otherparams_box, wxGBPosition(0, 1), wxGBSpan(2, 1), wxEXPAND);
    m_topsizer->Add(m_matrix_box, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND);
    m_topsizer->Add(m_buttons_sizer, wxGBPosition(2, 0), wxGBSpan(1, 2),
                    wxALIGN_BOTTOM | wxALIGN_RIGHT);
    m_topsizer->Add(m_label_sizer, wxGBPosition(3, 0), wxGBSpan(1, 2),
                    wxALIGN_BOTTOM | wxALIGN_RIGHT);
    // Both columns and the two box rows grow; rows 2 and 3 keep their natural height, and their
    // contents stay at the bottom right.
    m_topsizer->AddGrowableCol(0);
    m_topsizer->AddGrowableCol(1);
    m_topsizer->AddGrowableRow(0);
    m_topsizer->AddGrowableRow(1);

    m_params_panel->SetSizer(m_params_sizer);
    m_matrix_panel->SetSizer(m_matrix_sizer);
    m_otherparams_panel->SetSizer(m_otherparams_sizer);
    // From here on the form owns the top sizer.
    SetSizer(m_topsizer);
}

// The index order (knear, mins, then the nine others) matches the Param order used by the checks;
// parameterTexts, setParameterTexts, enableOtherParams and the layout all rely on it.
std::array<wxTextCtrl*, 11> ParameterForm::parameterFields() const {
    return {m_knear_text,   m_mins_text,     m_stabmin_text, m_Q_text,
            m_MCS_text,     m_schwelle_text, m_Tmin_text,    m_Tmax_text,
            m_NTsteps_text, m_deltaTmin_text, m_toleranz_text};
}

std::array<wxStaticText*, 11> ParameterForm::parameterLabels() const {
    return {m_knear_label,   m_mins_label,     m_stabmin_label, m_Q_label,
            m_MCS_label,     m_schwelle_label, m_Tmin_label,    m_Tmax_label,
            m_NTsteps_label, m_deltaTmin_label, m_toleranz_label};
}

// Texts go out as UTF-8, unconverted; the checks and runParameters turn them into numbers.
krv::ParameterTexts ParameterForm::parameterTexts() const {
    krv::ParameterTexts texts;
    const auto fields = parameterFields();
    for (size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->GetValue().utf8_string();
    return texts;
}

void ParameterForm::setParameterTexts(const std::array<wxString, 11>& texts) {
    const auto fields = parameterFields();
    for (size_t i = 0; i < fields.size(); ++i) setProgramText(fields[i], texts[i]);
}

// CheckTextCtrlIsModified turns a true here into 1, but returns 2 first when the matrix path was
// edited.
bool ParameterForm::parametersEdited() const {
    for (const wxTextCtrl* field : parameterFields())
        if (field->IsModified()) return true;
    return false;
}

bool ParameterForm::matrixPathEdited() const { return m_matrix_dialog->IsModified(); }

wxString ParameterForm::matrixPath() const { return m_matrix_dialog->GetValue(); }

// ChangeValue sends no text event, so this program change calls m_matrixPathChange itself.
void ParameterForm::setMatrixPath(const wxString& path) {
    setProgramText(m_matrix_dialog, path);
    m_matrix_dialog->SetToolTip(path);
    // The field scrolls to keep its cursor in sight, at every later size too.
    m_matrix_dialog->SetInsertionPointEnd();
    if (m_matrixPathChange) m_matrixPathChange();
}

// An empty FilePath clears the shown path; the Start command does this when it finds edits, so
// that the next Start asks for a save.
void ParameterForm::setExperimentPath(const krv::FilePath& path) {
    m_experimentPath = path;
    // As it is: an "&" in a path is no mnemonic.
    m_Experiment_path->SetLabelText(path.text());
    m_Experiment_path->SetToolTip(path.text());
}

// Unlike setExperimentPath's SetLabelText, SetLabel reads an "&" as a mnemonic marker.
void ParameterForm::setStatus(const wxString& text) { m_Message_ReadMatrix->SetLabel(text); }

// Starting at index 2 leaves knear and mins always enabled, and the check box is set to match the
// state of the other nine fields.
void ParameterForm::enableOtherParams(bool enable) {
    const auto fields = parameterFields();
    for (size_t i = 2; i < fields.size(); ++i)
        fields[i]->Enable(enable);
    m_changeValue_box->SetValue(enable);
}
