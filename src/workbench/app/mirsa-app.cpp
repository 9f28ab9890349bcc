// Start-up of the application and construction of the main window.
#include "MirsaApp.h"

#include "MirsaMakros.h"
#include "parameter_form.h"

#include <algorithm>
#include <csignal>
#include <utility>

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
    wxInitAllImageHandlers();
    // Parses the command line: -h/--help and --verbose, nothing else.
    if (!wxApp::OnInit())
        return false;
    MyFrame* frame = new MyFrame(MRS_APP_TITEL);
    frame->Show(true);
    return true;
}

MyFrame::MyFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title) {
    SetIcon(wxIcon(sample_xpm));
    createMenu();
    createToolBar();
    createControls();
    CreateStatusBar(2);
    SetStatusText("Welcome to the KRV-Clustering Tool!", 0);
    fitToLayout();
}

void MyFrame::createMenu() {
    wxMenu* fileMenu = new wxMenu;
    fileMenu->Append(Menu_File_NewExperiment, "New Experiment\tAlt-1", "Create new experiment");
    fileMenu->Append(Menu_File_SaveExperiment, "Save Experiment\tAlt-2", "Save current experiment");
    fileMenu->Append(Menu_File_OpenExperiment, "Open Experiment\tAlt-3", "Open experiment");
    fileMenu->AppendSeparator();
    fileMenu->Append(Menu_Exit, "Close\tAlt-X", "Quit this program");

    wxMenu* modelMenu = new wxMenu;
    modelMenu->Append(Menu_Model_StartAlgorithm, "Start Algorithm\tAlt-4", "Start algorithm");

    m_resultsMenu = new wxMenu;
    m_resultsMenu->Append(Menu_Results_ShowDiagr1, "Results of SPMC\tAlt-5", "Show Results of SPMC");
    m_resultsMenu->Append(Menu_Results_ShowDiagr2, "Results of SC\tAlt-6", "Show Results of SC");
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

namespace {

// The Results item of each method.
const std::pair<krv::Method, int> kResultsItems[] = {
    {krv::Method::Spmc, Menu_Results_ShowDiagr1},
    {krv::Method::Sc, Menu_Results_ShowDiagr2},
};

}  // namespace

void MyFrame::setMenuResults(std::optional<krv::Method> resultsOf) {
    for (const auto& [method, item] : kResultsItems)
        m_resultsMenu->Enable(item, resultsOf == method);
}

void MyFrame::disableMenuResults() { setMenuResults(std::nullopt); }

krv::Method MyFrame::chosenMethod() const {
    return m_RadioButton_SC->GetValue() ? krv::Method::Sc : krv::Method::Spmc;
}

void MyFrame::createToolBar() {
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
    m_Toolbar->AddSeparator();
    m_Toolbar->AddSeparator();
    // No group-start style: the first button opens the group, the second joins it.
    m_RadioButton_SPMC = new wxRadioButton(m_Toolbar, ID_RadioButton_C,
                                           "Superparamagnetic clustering     ");
    m_Toolbar->AddControl(m_RadioButton_SPMC);
    m_Toolbar->AddSeparator();
    m_RadioButton_SC = new wxRadioButton(m_Toolbar, ID_RadioButton_SC, "Sequential clustering");
    m_Toolbar->AddControl(m_RadioButton_SC);
    m_Toolbar->Realize();
    SetToolBar(m_Toolbar);
}

void MyFrame::createControls() {
    mPanel = new ParameterForm(this);
    // The verdict of a check belongs to the path it read.
    mPanel->onMatrixPathChange([this] { m_workflow.matrixPathChanged(); });
    m_panelsizer = new wxGridBagSizer(0, 0);
    m_panelsizer->Add(mPanel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);
    m_panelsizer->AddGrowableRow(0);
    m_panelsizer->AddGrowableCol(0);
    SetSizer(m_panelsizer);

    enableOtherParams(false);
}

// The layout needs the form's minimum and the tool bar's whole width (its last
// entry, the second method, reaches beyond the form). Both are sizes of the
// client area: set as such, the window manager's decorations, known only once
// the window is shown, come on top of them instead of being taken out of them.
void MyFrame::fitToLayout() {
    wxSize client = m_panelsizer->GetMinSize();
    client.x = std::max(client.x, m_Toolbar->GetBestSize().x);
    SetMinClientSize(client);
    SetClientSize(client);
}

void MyFrame::enableOtherParams(bool enable) { mPanel->enableOtherParams(enable); }

void MyFrame::OnCheckboxOK(wxCommandEvent& event) {
    enableOtherParams(event.IsChecked());
}

// Printing of the experiment is reserved; these rows do nothing.
void MyFrame::OnPrintExperiment(wxCommandEvent&) {}
void MyFrame::OnPrintPreview(wxCommandEvent&) {}
