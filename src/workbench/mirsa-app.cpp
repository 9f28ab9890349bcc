// Start-up of the application and construction of the main window.
#include "MirsaApp.h"

#include "MirsaMakros.h"

#include <algorithm>
#include <csignal>

#include "help.xpm"
#include "new.xpm"
#include "open.xpm"
#include "save.xpm"
#include "sample.xpm"

// The text fields, the radio buttons and the close box have no rows: the
// toolkit's default handling applies to them.
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(Menu_File_NewExperiment, MyFrame::OnNewExperiment)
    EVT_MENU(Menu_File_SaveExperiment, MyFrame::OnSaveExperiment)
    EVT_MENU(Menu_File_OpenExperiment, MyFrame::OnOpenExperiment)
    EVT_MENU(Menu_File_PrintPreview, MyFrame::OnPrintPreview)
    EVT_MENU(Menu_File_PrintExperiment, MyFrame::OnPrintExperiment)
    EVT_MENU(Menu_Exit, MyFrame::OnQuit)
    EVT_MENU(Menu_Model_StartAlgorithm, MyFrame::OnStartAlgorithm)
    EVT_MENU(Menu_Results_ShowDiagr1, MyFrame::OnShowDiagr1)
    EVT_MENU(Menu_Results_ShowDiagr2, MyFrame::OnShowDiagr2)
    EVT_MENU(Menu_Help_Info, MyFrame::OnInfo)
    EVT_MENU(Minimal_About, MyFrame::OnAbout)
    EVT_MENU(Menu_Model_GenerateMatrix, MyFrame::OnGenerateMatrix)
    EVT_MENU(Toolbar_new, MyFrame::OnNewExperiment)
    EVT_MENU(Toolbar_save, MyFrame::OnSaveExperiment)
    EVT_MENU(Toolbar_open, MyFrame::OnOpenExperiment)
    EVT_MENU(Toolbar_print, MyFrame::OnPrintExperiment)
    EVT_MENU(Toolbar_preview, MyFrame::OnPrintPreview)
    EVT_MENU(Toolbar_help, MyFrame::OnInfo)
    EVT_BUTTON(Button_Load, MyFrame::OnClickLoad)
    EVT_BUTTON(Button_Save, MyFrame::OnSaveExperiment)
    EVT_BUTTON(Button_Start, MyFrame::OnStartAlgorithm)
    EVT_BUTTON(Button_Results, MyFrame::OnClickResults)
    EVT_BUTTON(Button_Close, MyFrame::OnQuit)
    EVT_CHECKBOX(CHECKBOX_Change, MyFrame::OnCheckboxOK)
wxEND_EVENT_TABLE()

bool MyApp::OnInit() {
    // Under a file-size limit a write then fails and is reported, instead of
    // the signal ending the workbench.
    std::signal(SIGXFSZ, SIG_IGN);
    // Registers every image format handler the toolkit offers before any window loads a bitmap.
    wxInitAllImageHandlers();
    // Parses the command line: -h/--help and --verbose, nothing else.
    if (!wxApp::OnInit())
        return false;
    // Not deleted here: the toolkit destroys a top-level window itself once it is closed.
    MyFrame* frame = new MyFrame(MRS_APP_TITEL);
    frame->Show(true);
    // True keeps the event loop running; the false above ends the program before any window
    // exists.
    return true;
}

// The construction order matters: the menu must create the results menu before it is disabled, and
// the sizing needs both the tool bar and the controls to exist.
MyFrame::MyFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title) {
    SetIcon(wxIcon(sample_xpm));
    createMenu();
    createToolBar();
    createControls();
    CreateStatusBar(2);
    SetStatusText("Welcome to the KRV-Clustering Tool!", 0);
    // Measures only after the tool bar and the controls exist, since both sizes feed the client
    // size.
    fitToLayout();

    // Start state: no matrix, no save, no finished run, no edits recorded and no matrix check;
    // Start refuses to run until a Save has found the matrix valid.
    m_Flag_LoadMatrix = false;
    m_Flag_SaveExperiment = false;
    m_Flag_CompleteCalculations = false;
    m_ParameterAenderung = 0;
    m_MatrixOK = false;
    m_MatrixChecked = false;
    m_NumberOfRows = 0;
}

void MyFrame::createMenu() {
    wxMenu* fileMenu = new wxMenu;
    // Text after the tab is the keyboard accelerator; the third argument is the status bar help
    // text shown while the item is highlighted.
    fileMenu->Append(Menu_File_NewExperiment, "New Experiment\tAlt-1", "Create new experiment");
    fileMenu->Append(Menu_File_SaveExperiment, "Save Experiment\tAlt-2", "Save current experiment");
    fileMenu->Append(Menu_File_OpenExperiment, "Open Experiment\tAlt-3", "Open experiment");
    fileMenu->AppendSeparator();
    fileMenu->Append(Menu_Exit, "Close\tAlt-X", "Quit this program");

    wxMenu* modelMenu = new wxMenu;
    modelMenu->Append(Menu_Model_StartAlgorithm, "Start Algorithm\tAlt-4", "Start algorithm");

    // Kept as a member because New, Open, Start and modified parameters enable or disable its two
    // entries later.
    m_resultsMenu = new wxMenu;
    m_resultsMenu->Append(Menu_Results_ShowDiagr1, "Results of SPMC\tAlt-5", "Show Results of SPMC");
    m_resultsMenu->Append(Menu_Results_ShowDiagr2, "Results of SC\tAlt-6", "Show Results of SC");
    // Both results stay disabled until a finished run or an opened experiment announces one
    // method's results.
    disableMenuResults();

    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(Menu_Help_Info, "&Info...\tAlt-7", "Show information");
    helpMenu->AppendSeparator();
    helpMenu->Append(Minimal_About, "&About...\tF1", "Show about dialog");

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(modelMenu, "&Model");
    menuBar->Append(m_resultsMenu, "&Results");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);
}

// Used wherever results no longer match the form: New, a failed run, or parameters changed since
// the last save.
void MyFrame::disableMenuResults() {
    m_resultsMenu->Enable(Menu_Results_ShowDiagr1, false);
    m_resultsMenu->Enable(Menu_Results_ShowDiagr2, false);
}

void MyFrame::createToolBar() {
    // wxTB_TEXT shows each tool's label under its bitmap.
    m_Toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_TEXT);
    m_Toolbar->SetToolBitmapSize(wxSize(16, 15));
    m_Toolbar->AddTool(Toolbar_new, "New", wxBitmap(new_xpm), "New Experiment");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddTool(Toolbar_save, "Save", wxBitmap(save_xpm), "Save Experiment");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddTool(Toolbar_open, "Open", wxBitmap(open_xpm), "Open Experiment");
    m_Toolbar->AddSeparator();
    m_Toolbar->AddTool(Toolbar_help, "Help", wxBitmap(help_xpm), "Help");
    m_Toolbar->AddSeparator();
    // Three separators in a row widen the gap before the method buttons.
    m_Toolbar->AddSeparator();
    m_Toolbar->AddSeparator();
    // No group-start style: the first button opens the group, the second joins it.
    m_RadioButton_SPMC = new wxRadioButton(m_Toolbar, ID_RadioButton_C,
                                           "Superparamagnetic clustering     ");
    // A control added to a tool bar must be the tool bar's child, as both method buttons are.
    m_Toolbar->AddControl(m_RadioButton_SPMC);
    m_Toolbar->AddSeparator();
    m_RadioButton_SC = new wxRadioButton(m_Toolbar, ID_RadioButton_SC, "Sequential clustering");
    m_Toolbar->AddControl(m_RadioButton_SC);
    // Realize lays out the tools added so far; without it the bar is not shown correctly.
    m_Toolbar->Realize();
    // Handing the bar to the frame places it above the client area, so the client size and the
    // panel exclude it.
    SetToolBar(m_Toolbar);
}

namespace {

// A label and its field in one row of a box grid; column 1 is the one that grows.
void addFormRow(wxGridBagSizer* grid, int row, wxWindow* left, wxWindow* right) {
    grid->Add(left, wxGBPosition(row, 0), wxDefaultSpan, wxEXPAND | wxALL, 5);
    // A null field leaves column 1 empty, as for the matrix message row.
    if (right)
        grid->Add(right, wxGBPosition(row, 1), wxDefaultSpan, wxEXPAND | wxALL, 5);
}

}  // namespace

// Builds three nested levels: the frame's grid holds mPanel alone; mPanel's grid places the three
// boxes, the buttons and a label; each box holds one inner panel with its own grid of labels and
// fields.
void MyFrame::createControls() {
    mPanel = new wxPanel(this, wxID_ANY);
    // The outer grid has no gaps; the inner grids keep 5 pixels between cells.
    m_panelsizer = new wxGridBagSizer(0, 0);
    m_topsizer = new wxGridBagSizer(5, 5);
    m_params_sizer = new wxGridBagSizer(5, 5);
    m_matrix_sizer = new wxGridBagSizer(5, 5);
    m_otherparams_sizer = new wxGridBagSizer(5, 5);
    m_buttons_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_label_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_params_box = new wxStaticBoxSizer(wxHORIZONTAL, mPanel, "Parameters");
    m_matrix_box = new wxStaticBoxSizer(wxHORIZONTAL, mPanel, "Matrix and Experiment Info");
    m_otherparams_box = new wxStaticBoxSizer(wxHORIZONTAL, mPanel, "Other Parameters");
    // The toolkit wants a box's content to be children of the box itself.
    m_params_panel = new wxPanel(m_params_box->GetStaticBox(), wxID_ANY);
    m_matrix_panel = new wxPanel(m_matrix_box->GetStaticBox(), wxID_ANY);
    m_otherparams_panel = new wxPanel(m_otherparams_box->GetStaticBox(), wxID_ANY);

    // p names the parent of the next group of controls, each group owned by its box's inner panel.
    wxPanel* p = m_params_panel;
    m_knear_text = new wxTextCtrl(p, TextCtrl_knear, KNEAR_TEXT);
    m_knear_label = new wxStaticText(p, wxID_ANY, KNEAR_LABEL);
    m_mins_text = new wxTextCtrl(p, TextCtrl_mins, MINS_TEXT);
    m_mins_label = new wxStaticText(p, wxID_ANY, MINS_LABEL);

    p = m_matrix_panel;
    m_matrix_button = new wxButton(p, Button_Load, MATRIX_BUTTON);
    m_matrix_dialog = new wxTextCtrl(p, TextCtrl_matrix, "");
    m_matrix_search_label = new wxStaticText(p, wxID_ANY, MATRIXSEARCH_LABEL);
    m_matrix_label = new wxStaticText(p, wxID_ANY, MATRIX_LABEL);
    m_Experiment_label = new wxStaticText(p, wxID_ANY, EXPERIMENT_LABEL);
    m_Experiment_path = new wxStaticText(p, Experiment_Path, EXPERIMENT_PATH);
    m_Gauge_label = new wxStaticText(p, wxID_ANY, "Calculations in progress");
    // The range of 100 is provisional: Open and Start set it to the number of temperature steps.
    m_Gauge = new wxGauge(p, ID_Gauge, 100, wxDefaultPosition, wxSize(50, 20), wxGA_HORIZONTAL);
    m_Gauge->SetValue(0);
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
    // Its id routes clicks to OnCheckboxOK through the event table above.
    m_changeValue_box = new wxCheckBox(p, CHECKBOX_Change, "Change values");

    // These ids route through the event table: Save to OnSaveExperiment, Start to
    // OnStartAlgorithm, Results to OnClickResults, Close to OnQuit.
    m_save_button = new wxButton(mPanel, Button_Save, "Save");
    m_start_button = new wxButton(mPanel, Button_Start, "Start");
    m_results_button = new wxButton(mPanel, Button_Results, "Results");
    m_close_button = new wxButton(mPanel, Button_Close, "Close");
    m_frame_label = new wxStaticText(mPanel, wxID_ANY, "");

    // Proportion 1 with wxEXPAND makes each inner panel fill its box.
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

    addFormRow(m_params_sizer, 0, m_knear_label, m_knear_text);
    addFormRow(m_params_sizer, 1, m_mins_label, m_mins_text);
    // Column 1 grows, so the text fields widen with the window while the labels keep their width.
    m_params_sizer->AddGrowableCol(1);

    // Rows follow this order: stabmin in row 0 through toleranz in row 8.
    const std::pair<wxStaticText*, wxTextCtrl*> other[] = {
        {m_stabmin_label, m_stabmin_text},   {m_Q_label, m_Q_text},
        {m_MCS_label, m_MCS_text},           {m_schwelle_label, m_schwelle_text},
        {m_Tmin_label, m_Tmin_text},         {m_Tmax_label, m_Tmax_text},
        {m_NTsteps_label, m_NTsteps_text},   {m_deltaTmin_label, m_deltaTmin_text},
        {m_toleranz_label, m_toleranz_text}};
    int row = 0;
    for (const auto& [label, field] : other)
        addFormRow(m_otherparams_sizer, row++, label, field);
    // Row 9 is the first free row after the nine pairs; the check box spans both columns.
    m_otherparams_sizer->Add(m_changeValue_box, wxGBPosition(9, 0), wxGBSpan(1, 2),
                             wxEXPAND | wxALL, 5);
    m_otherparams_sizer->AddGrowableCol(1);

    addFormRow(m_matrix_sizer, 0, m_matrix_label, m_matrix_button);
    addFormRow(m_matrix_sizer, 1, m_matrix_search_label, m_matrix_dialog);
    addFormRow(m_matrix_sizer, 2, m_Experiment_label, m_Experiment_path);
    // Rows 3 and 5 hold nothing.
    addFormRow(m_matrix_sizer, 4, m_Gauge_label, m_Gauge);
    addFormRow(m_matrix_sizer, 6, m_Message_ReadMatrix, nullptr);
    m_matrix_sizer->AddGrowableCol(1);

    // Top grid: parameters at (0,0), matrix box at (1,0), other parameters in column 1 spanning
    // rows 0 and 1, buttons in row 2 and the label in row 3, both across the two columns.
    m_topsizer->Add(m_params_box, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);
    m_topsizer->Add(m_otherparams_box, wxGBPosition(0, 1), wxGBSpan(2, 1), wxEXPAND);
    m_topsizer->Add(m_matrix_box, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND);
    m_topsizer->Add(m_buttons_sizer, wxGBPosition(2, 0), wxGBSpan(1, 2),
                    wxALIGN_BOTTOM | wxALIGN_RIGHT);
    m_topsizer->Add(m_label_sizer, wxGBPosition(3, 0), wxGBSpan(1, 2),
                    wxALIGN_BOTTOM | wxALIGN_RIGHT);
    // Only rows 0 and 1 grow, so extra height goes to the boxes while the button and label rows
    // keep their natural height at the bottom.
    m_topsizer->AddGrowableCol(0);
    m_topsizer->AddGrowableCol(1);
    m_topsizer->AddGrowableRow(0);
    m_topsizer->AddGrowableRow(1);

    // mPanel fills the frame's single cell, which grows in both directions.
    m_panelsizer->Add(mPanel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);
    m_panelsizer->AddGrowableRow(0);
    m_panelsizer->AddGrowableCol(0);

    // Each window takes ownership of its sizer; the boxes were already added to mPanel's grid.
    m_params_panel->SetSizer(m_params_sizer);
    m_matrix_panel->SetSizer(m_matrix_sizer);
    m_otherparams_panel->SetSizer(m_otherparams_sizer);
    mPanel->SetSizer(m_topsizer);
    SetSizer(m_panelsizer);

    // The nine other fields start disabled and the box unchecked, the same state New and Save
    // leave.
    enableOtherParams(false);
}

// The layout needs the form's minimum and the tool bar's whole width (its last
// entry, the second method, reaches beyond the form). Both are sizes of the
// client area: set as such, the window manager's decorations, known only once
// the window is shown, come on top of them instead of being taken out of them.
void MyFrame::fitToLayout() {
    // Example: a form that needs 600 by 450 pixels under a tool bar 750 wide gives a client size
    // of 750 by 450.
    wxSize client = m_panelsizer->GetMinSize();
    client.x = std::max(client.x, m_Toolbar->GetBestSize().x);
    // As a minimum, it keeps the window from being shrunk until fields or tools are cut off.
    SetMinClientSize(client);
    SetClientSize(client);
}

// The order is shared: parameterTexts copies fields by index, New fills them from defaults in this
// order and Open reads field i from header line i + 1, so a reordering breaks all three.
std::array<wxTextCtrl*, 11> MyFrame::parameterFields() const {
    return {m_knear_text,    m_mins_text, m_stabmin_text, m_Q_text,
            m_MCS_text,      m_schwelle_text, m_Tmin_text, m_Tmax_text,
            m_NTsteps_text,  m_deltaTmin_text, m_toleranz_text};
}

void MyFrame::enableOtherParams(bool enable) {
    // Fields 1 and 2 stay editable; the other nine follow the check box.
    const auto fields = parameterFields();
    // Starting at 2 skips knear and mins; indices 2 through 10 are stabmin through toleranz.
    for (size_t i = 2; i < fields.size(); ++i)
        fields[i]->Enable(enable);
    // SetValue sends no check-box event, so this does not re-enter OnCheckboxOK.
    m_changeValue_box->SetValue(enable);
}

void MyFrame::OnCheckboxOK(wxCommandEvent& event) {
    // The new state of the box decides whether the nine fields are editable.
    enableOtherParams(event.IsChecked());
}

// Printing of the experiment is reserved; these rows do nothing.
void MyFrame::OnPrintExperiment(wxCommandEvent&) {}
void MyFrame::OnPrintPreview(wxCommandEvent&) {}
