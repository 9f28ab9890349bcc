// The main window as it opens, the lock of the other parameters, the method
// choice, the layout's behaviour when the window grows, and the title bar of
// the program's message box.
#include "support/dialog_script.h"
#include "support/frame_fixture.h"
#include "support/gtk_window.h"

#include "MirsaMakros.h"
#include "message_box.h"

#include <wx/toolbar.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using workbench_test::FrameTest;

struct FieldStart {
    wxTextCtrl* MyFrame::*field;
    wxStaticText* MyFrame::*label;
    int id;
    const char* labelText;
    const char* text;
    bool enabled;
};

const FieldStart kFields[] = {
    {&MyFrame::m_knear_text, &MyFrame::m_knear_label, 10, "k nearest neighbors", "5", true},
    {&MyFrame::m_mins_text, &MyFrame::m_mins_label, 11, "Minimal cluster detection size", "15", true},
    {&MyFrame::m_stabmin_text, &MyFrame::m_stabmin_label, 13, "min_steps", "4", false},
    {&MyFrame::m_Q_text, &MyFrame::m_Q_label, 14, "Number of Potts spin values (q)", "10", false},
    {&MyFrame::m_MCS_text, &MyFrame::m_MCS_label, 15, "Number of Monte-Carlo steps (MC)", "200", false},
    {&MyFrame::m_schwelle_text, &MyFrame::m_schwelle_label, 16, "Detection threshold (th)", "0.7", false},
    {&MyFrame::m_Tmin_text, &MyFrame::m_Tmin_label, 17, "T_min", "0", false},
    {&MyFrame::m_Tmax_text, &MyFrame::m_Tmax_label, 18, "T_max", "1", false},
    {&MyFrame::m_NTsteps_text, &MyFrame::m_NTsteps_label, 19, "NT_Steps", "110", false},
    {&MyFrame::m_deltaTmin_text, &MyFrame::m_deltaTmin_label, 20, "Delta T_min", "0.001", false},
    {&MyFrame::m_toleranz_text, &MyFrame::m_toleranz_label, 31, "Tolerance in percent", "5", false},
};

struct MenuEntry {
    int id;
    const char* text;  // with its accelerator after the tab
    const char* help;
    bool enabled;
};

void expectMenu(wxMenuBar* bar, int index, const char* title,
                const std::vector<MenuEntry>& entries) {
    SCOPED_TRACE(title);
    EXPECT_EQ(bar->GetMenuLabel(index), title);
    wxMenu* menu = bar->GetMenu(index);
    ASSERT_EQ(menu->GetMenuItemCount(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        const MenuEntry& e = entries[i];
        if (e.id == wxID_SEPARATOR) {
            EXPECT_TRUE(item->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), e.id);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        EXPECT_EQ(item->GetItemLabel(), e.text);
        EXPECT_EQ(item->GetHelp(), e.help);
        EXPECT_EQ(item->IsEnabled(), e.enabled) << e.text;
    }
}

TEST_F(FrameTest, FreshWindowShowsItsStartState) {
    EXPECT_EQ(frame->GetTitle(), "KRV-Clustering Tool");
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetIcon().GetWidth(), 32);

    for (const FieldStart& f : kFields) {
        SCOPED_TRACE(f.labelText);
        wxTextCtrl* field = frame->*f.field;
        EXPECT_EQ(field->GetId(), f.id);
        EXPECT_EQ(field->GetValue(), f.text);
        EXPECT_EQ(field->IsEnabled(), f.enabled);
        EXPECT_FALSE(field->IsModified());
        EXPECT_EQ((frame->*f.label)->GetLabel(), f.labelText);
        EXPECT_TRUE((frame->*f.label)->IsEnabled());
    }
    EXPECT_EQ(frame->m_matrix_label->GetLabel(), "Input distance matrix:");
    EXPECT_EQ(frame->m_matrix_search_label->GetLabel(), "Matrix-File:");
    EXPECT_EQ(frame->m_Experiment_label->GetLabel(), "Experiment-File:");
    EXPECT_EQ(frame->m_Gauge_label->GetLabel(), "Calculations in progress");
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), "");
    EXPECT_TRUE(frame->m_matrix_dialog->IsEnabled());
    EXPECT_EQ(frame->m_Experiment_path->GetLabelText(), "");
    EXPECT_EQ(frame->m_Experiment_path->GetId(), Experiment_Path);
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), "");
    EXPECT_EQ(frame->m_Gauge->GetId(), ID_Gauge);
    EXPECT_EQ(frame->m_Gauge->GetRange(), 100);
    EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
    EXPECT_EQ(frame->m_changeValue_box->GetLabel(), "Change values");
    EXPECT_FALSE(frame->m_changeValue_box->GetValue());
    EXPECT_TRUE(frame->m_changeValue_box->IsEnabled());

    const std::pair<wxButton*, std::pair<int, const char*>> buttons[] = {
        {frame->m_matrix_button, {Button_Load, "Load matrix"}},
        {frame->m_save_button, {Button_Save, "Save"}},
        {frame->m_start_button, {Button_Start, "Start"}},
        {frame->m_results_button, {Button_Results, "Results"}},
        {frame->m_close_button, {Button_Close, "Close"}}};
    for (const auto& [button, expected] : buttons) {
        EXPECT_EQ(button->GetId(), expected.first);
        EXPECT_EQ(button->GetLabel(), expected.second);
        EXPECT_TRUE(button->IsEnabled());
    }

    EXPECT_EQ(frame->m_RadioButton_SPMC->GetLabel(), "Superparamagnetic clustering     ");
    EXPECT_EQ(frame->m_RadioButton_SC->GetLabel(), "Sequential clustering");
    EXPECT_TRUE(frame->m_RadioButton_SPMC->GetValue());
    EXPECT_FALSE(frame->m_RadioButton_SC->GetValue());

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusText(0), "Welcome to the KRV-Clustering Tool!");
    EXPECT_EQ(status->GetStatusText(1), "");

    EXPECT_FALSE(frame->m_Flag_LoadMatrix);
    EXPECT_FALSE(frame->m_Flag_SaveExperiment);
    EXPECT_FALSE(frame->m_Flag_CompleteCalculations);
    EXPECT_EQ(frame->m_ParameterAenderung, 0);
    EXPECT_FALSE(frame->m_MatrixOK);
    EXPECT_FALSE(frame->m_MatrixChecked);
    EXPECT_EQ(frame->m_NumberOfRows, 0);
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 0);
}

TEST_F(FrameTest, MenusCarryTheirTextsAcceleratorsAndHelp) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const MenuEntry sep{wxID_SEPARATOR, "", "", true};
    expectMenu(bar, 0, "&File",
               {{Menu_File_NewExperiment, "New Experiment\tAlt-1", "Create new experiment", true},
                {Menu_File_SaveExperiment, "Save Experiment\tAlt-2", "Save current experiment", true},
                {Menu_File_OpenExperiment, "Open Experiment\tAlt-3", "Open experiment", true},
                sep,
                {Menu_Exit, "Close\tAlt-X", "Quit this program", true}});
    expectMenu(bar, 1, "&Model",
               {{Menu_Model_StartAlgorithm, "Start Algorithm\tAlt-4", "Start algorithm", true}});
    expectMenu(bar, 2, "&Results",
               {{Menu_Results_ShowDiagr1, "Results of SPMC\tAlt-5", "Show Results of SPMC", false},
                {Menu_Results_ShowDiagr2, "Results of SC\tAlt-6", "Show Results of SC", false}});
    EXPECT_EQ(bar->GetMenu(2), frame->m_resultsMenu);
    expectMenu(bar, 3, "&Help",
               {{Menu_Help_Info, "&Info...\tAlt-7", "Show information", true},
                sep,
                {Minimal_About, "&About...\tF1", "Show about dialog", true}});

    // The accelerators as the toolkit understood them.
    const std::pair<int, std::pair<int, int>> accels[] = {
        {Menu_File_NewExperiment, {wxACCEL_ALT, '1'}}, {Menu_Exit, {wxACCEL_ALT, 'X'}},
        {Menu_Help_Info, {wxACCEL_ALT, '7'}},          {Minimal_About, {wxACCEL_NORMAL, WXK_F1}}};
    for (const auto& [id, accel] : accels) {
        std::unique_ptr<wxAcceleratorEntry> entry(bar->FindItem(id)->GetAccel());
        ASSERT_TRUE(entry) << id;
        EXPECT_EQ(entry->GetFlags(), accel.first) << id;
        EXPECT_EQ(entry->GetKeyCode(), accel.second) << id;
    }
}

TEST_F(FrameTest, ToolBarHoldsTheToolsAndTheMethodChoice) {
    wxToolBar* bar = frame->GetToolBar();
    ASSERT_EQ(bar, frame->m_Toolbar);
    EXPECT_TRUE(bar->HasFlag(wxTB_TEXT));
    EXPECT_TRUE(bar->HasFlag(wxTB_HORIZONTAL));
    EXPECT_EQ(bar->GetToolBitmapSize(), wxSize(16, 15));
    struct Entry {
        int id;  // wxID_SEPARATOR for a separator, 0 for a control
        const char* label;
        const char* shortHelp;
    };
    const Entry entries[] = {
        {Toolbar_new, "New", "New Experiment"},  {wxID_SEPARATOR, "", ""},
        {Toolbar_save, "Save", "Save Experiment"}, {wxID_SEPARATOR, "", ""},
        {Toolbar_open, "Open", "Open Experiment"}, {wxID_SEPARATOR, "", ""},
        {Toolbar_help, "Help", "Help"},           {wxID_SEPARATOR, "", ""},
        {wxID_SEPARATOR, "", ""},                 {wxID_SEPARATOR, "", ""},
        {ID_RadioButton_C, "", ""},               {wxID_SEPARATOR, "", ""},
        {ID_RadioButton_SC, "", ""}};
    ASSERT_EQ(bar->GetToolsCount(), std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(i);
        const wxToolBarToolBase* tool = bar->GetToolByPos(i);
        const Entry& e = entries[i];
        if (e.id == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator());
        } else if (e.id == ID_RadioButton_C || e.id == ID_RadioButton_SC) {
            ASSERT_TRUE(tool->IsControl());
            EXPECT_EQ(tool->GetControl()->GetId(), e.id);
        } else {
            EXPECT_TRUE(tool->IsButton());
            EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
            EXPECT_EQ(tool->GetId(), e.id);
            EXPECT_EQ(tool->GetLabel(), e.label);
            EXPECT_EQ(tool->GetShortHelp(), e.shortHelp);
            EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(16, 15));
            EXPECT_TRUE(tool->IsEnabled());
        }
    }
    EXPECT_EQ(frame->m_RadioButton_SPMC->GetParent(), bar);
    EXPECT_EQ(frame->m_RadioButton_SC->GetParent(), bar);
    // The window is wide enough for the whole bar, the second method included.
    const wxPoint end = frame->ScreenToClient(frame->m_RadioButton_SC->GetScreenRect().GetBottomRight());
    EXPECT_LE(end.x, frame->GetClientSize().x);
    EXPECT_TRUE(frame->m_RadioButton_SC->IsShownOnScreen());
}

TEST_F(FrameTest, RadioButtonsFormOneGroup) {
    frame->m_RadioButton_SC->SetValue(true);
    EXPECT_FALSE(frame->m_RadioButton_SPMC->GetValue());
    EXPECT_TRUE(frame->m_RadioButton_SC->GetValue());
    frame->m_RadioButton_SPMC->SetValue(true);
    EXPECT_TRUE(frame->m_RadioButton_SPMC->GetValue());
    EXPECT_FALSE(frame->m_RadioButton_SC->GetValue());
}

TEST_F(FrameTest, ChangeValuesUnlocksAndLocksTheOtherParameters) {
    frame->m_Tmax_text->ChangeValue("2.5");
    for (bool ticked : {true, false, true, false}) {
        SCOPED_TRACE(ticked);
        workbench_test::toggle(frame->m_changeValue_box);
        EXPECT_EQ(frame->m_changeValue_box->GetValue(), ticked);
        for (const FieldStart& f : kFields) {
            EXPECT_EQ((frame->*f.field)->IsEnabled(), f.enabled || ticked) << f.labelText;
            EXPECT_TRUE((frame->*f.label)->IsEnabled()) << f.labelText;
        }
        EXPECT_EQ(frame->m_Tmax_text->GetValue(), "2.5");
        EXPECT_EQ(frame->m_knear_text->GetValue(), "5");
        EXPECT_TRUE(frame->m_matrix_dialog->IsEnabled());
    }
    // Locking from a command unticks the box as well.
    workbench_test::toggle(frame->m_changeValue_box);
    frame->enableOtherParams(false);
    EXPECT_FALSE(frame->m_changeValue_box->GetValue());
    EXPECT_FALSE(frame->m_toleranz_text->IsEnabled());
}

TEST_F(FrameTest, PrintCommandsDoNothing) {
    for (int id : {Menu_File_PrintPreview, Menu_File_PrintExperiment, Toolbar_print, Toolbar_preview})
        workbench_test::chooseMenu(frame, id);
    EXPECT_TRUE(dialogs::shown().empty());
    EXPECT_EQ(frame->m_knear_text->GetValue(), "5");
}

wxRect rectIn(wxWindow* w, wxWindow* ancestor) {
    return wxRect(ancestor->ScreenToClient(w->GetScreenPosition()), w->GetSize());
}

TEST_F(FrameTest, GrowingWidensTheFieldsAndKeepsTheButtonsAtTheBottomRight) {
    const wxSize start = frame->GetSize();
    EXPECT_EQ(frame->GetMinSize(), start);
    // Tool bar and status bar leave the form its whole minimum size.
    const wxSize form = frame->m_topsizer->GetMinSize();
    EXPECT_GE(frame->mPanel->GetSize().x, form.x);
    EXPECT_GE(frame->mPanel->GetSize().y, form.y);
    const int fieldWidth = frame->m_knear_text->GetSize().x;
    const wxSize closeSize = frame->m_close_button->GetSize();
    frame->SetSize(start + wxSize(300, 200));
    for (int i = 0; i < 10 && frame->GetSize() != start + wxSize(300, 200); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    frame->Layout();
    EXPECT_GT(frame->m_knear_text->GetSize().x, fieldWidth);
    EXPECT_GT(frame->m_Tmax_text->GetSize().x, fieldWidth);
    EXPECT_EQ(frame->m_close_button->GetSize(), closeSize);
    const wxRect close = rectIn(frame->m_close_button, frame->mPanel);
    const wxRect other = rectIn(frame->m_otherparams_box->GetStaticBox(), frame->mPanel);
    EXPECT_EQ(close.GetRight(), other.GetRight());
    EXPECT_GT(close.GetTop(), other.GetBottom());
    const wxRect save = rectIn(frame->m_save_button, frame->mPanel);
    EXPECT_EQ(save.GetTop(), close.GetTop());
    EXPECT_LT(save.GetRight(), close.GetLeft());
}

// Everything written to standard error while it lives: GTK's warnings go there.
class StderrCapture {
public:
    StderrCapture() : m_file(std::tmpfile()) {
        std::fflush(stderr);
        m_saved = dup(2);
        if (m_file) dup2(fileno(m_file), 2);
    }
    ~StderrCapture() {
        restore();
        if (m_file) std::fclose(m_file);
    }
    std::string text() {
        restore();
        std::string out;
        if (!m_file) return out;
        std::rewind(m_file);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) out.append(buffer, n);
        return out;
    }

private:
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::FILE* m_file;
    int m_saved = -1;
};

wxRect clientOnScreen(wxWindow* w) {
    return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

// From the position in the parent's client area: the screen position of a
// static box is that of its content, not of its frame and label.
wxRect formRectOnScreen(wxWindow* w) {
    return wxRect(w->GetParent()->ClientToScreen(w->GetPosition()), w->GetSize());
}

// The whole layout is visible: every control of the form inside the client
// area, the whole tool bar with both methods above it, the status bar below.
void expectWholeLayoutVisible(MyFrame* f) {
    const wxRect client = clientOnScreen(f);
    EXPECT_GE(client.width, f->m_panelsizer->GetMinSize().x);
    EXPECT_GE(client.height, f->m_panelsizer->GetMinSize().y);
    std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            visit(child);
            // The box panels are no controls: the toolkit makes them as wide
            // as their box, one pixel past the frame line they lie inside.
            if (!child->IsKindOf(wxCLASSINFO(wxControl))) continue;
            const wxRect r = formRectOnScreen(child);
            EXPECT_TRUE(client.Contains(r))
                << child->GetClassInfo()->GetClassName() << " \"" << child->GetLabel() << "\" at "
                << r.x << "," << r.y << " size " << r.width << "x" << r.height << ", client area "
                << client.x << "," << client.y << " size " << client.width << "x" << client.height;
        }
    };
    visit(f->mPanel);

    const wxRect bar = f->m_Toolbar->GetScreenRect();
    EXPECT_GE(bar.width, f->m_Toolbar->GetBestSize().x);  // no entry in the overflow menu
    EXPECT_LE(bar.GetRight(), client.GetRight());
    EXPECT_LT(bar.GetBottom(), client.GetTop());
    for (wxWindow* method : {f->m_RadioButton_SPMC, f->m_RadioButton_SC})
        EXPECT_TRUE(bar.Contains(method->GetScreenRect())) << method->GetLabel();
    EXPECT_GT(f->GetStatusBar()->GetScreenRect().GetTop(), client.GetBottom());
}

// Without a window manager and under one, whose decorations arrive only after
// the frame is mapped: the frame opens at the size of its whole layout, with
// no warning from GTK, and cannot be made smaller.
TEST(FirstShow, OpensAtTheSizeOfTheWholeLayout) {
    StderrCapture warnings;
    MyFrame* f = new MyFrame(MRS_APP_TITEL);
    f->Show(true);
    const bool shown = workbench_test::waitForFirstShow(f);
    const std::string written = warnings.text();
    ASSERT_TRUE(shown) << "the frame did not appear (with its decorations)";
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    if (workbench_test::windowManager()) {
        EXPECT_NE(workbench_test::decorations(f), wxSize());
    }
    EXPECT_EQ(f->GetSize(), f->GetMinSize());
    expectWholeLayoutVisible(f);

    f->SetSize(wxSize(100, 100));
    workbench_test::settle();
    EXPECT_EQ(f->GetSize(), f->GetMinSize());
    expectWholeLayoutVisible(f);

    f->Destroy();
    wxTheApp->ProcessIdle();
}

// GTK's own box would leave the title bar empty for the caption "Message".
TEST(MessageBox, ShowsItsCaptionInTheTitleBar) {
    dialogs::showBoxesOnScreen();
    showMessage("Default caption");
    for (const char* caption : {"Message", "Printing", "Previewing"}) showMessage("Text", caption);
    const wxString want[] = {"Message", "Message", "Printing", "Previewing"};
    ASSERT_EQ(dialogs::shown().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const dialogs::Shown& box = dialogs::shown()[i];
        SCOPED_TRACE(want[i]);
        EXPECT_EQ(box.kind, dialogs::Shown::Message);
        EXPECT_EQ(box.caption, want[i]);
        EXPECT_EQ(box.titleBar, want[i]);
        EXPECT_EQ(box.style & (wxOK | wxCANCEL | wxYES_NO | wxHELP), wxOK);
        EXPECT_EQ(box.style & (wxCENTRE | wxICON_MASK), wxCENTRE | wxICON_INFORMATION);
    }
}

}  // namespace
