// The main window as it opens, the lock of the other parameters, the method
// choice, the layout's behaviour when the window grows, long paths, and the
// title bar of the program's message box.
#include "support/dialog_script.h"
#include "support/frame_fixture.h"
#include "support/gtk_window.h"
#include "support/stderr_capture.h"
#include "workflow_driver.h"

#include "MirsaMakros.h"
#include "experiment_header.h"
#include "message_box.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

using workbench_test::FrameTest;

// In the fields' fixed order.
struct FieldStart {
    int id;
    const char* labelText;
    const char* text;
    bool enabled;
};

const FieldStart kFields[] = {
    {10, "k nearest neighbors", "5", true},
    {11, "Minimal cluster detection size", "15", true},
    {13, "min_steps", "4", false},
    {14, "Number of Potts spin values (q)", "10", false},
    {15, "Number of Monte-Carlo steps (MC)", "200", false},
    {16, "Detection threshold (th)", "0.7", false},
    {17, "T_min", "0", false},
    {18, "T_max", "1", false},
    {19, "NT_Steps", "110", false},
    {20, "Delta T_min", "0.001", false},
    {31, "Tolerance in percent", "5", false},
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

    for (size_t i = 0; i < std::size(kFields); ++i) {
        const FieldStart& f = kFields[i];
        SCOPED_TRACE(f.labelText);
        wxTextCtrl* field = probe.fields()[i];
        EXPECT_EQ(field->GetId(), f.id);
        EXPECT_EQ(field->GetValue(), f.text);
        EXPECT_EQ(field->IsEnabled(), f.enabled);
        EXPECT_FALSE(field->IsModified());
        EXPECT_EQ(probe.labels()[i]->GetLabel(), f.labelText);
        EXPECT_TRUE(probe.labels()[i]->IsEnabled());
    }
    EXPECT_EQ(probe.matrixLabel()->GetLabel(), "Input distance matrix:");
    EXPECT_EQ(probe.matrixSearchLabel()->GetLabel(), "Matrix-File:");
    EXPECT_EQ(probe.experimentLabel()->GetLabel(), "Experiment-File:");
    EXPECT_EQ(probe.gaugeLabel()->GetLabel(), "Calculations in progress");
    EXPECT_EQ(probe.matrixField()->GetValue(), "");
    EXPECT_TRUE(probe.matrixField()->IsEnabled());
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_EQ(probe.experimentPath()->GetId(), Experiment_Path);
    EXPECT_EQ(probe.status()->GetLabel(), "");
    EXPECT_EQ(probe.gauge()->GetId(), ID_Gauge);
    EXPECT_EQ(probe.gauge()->GetRange(), 100);
    EXPECT_EQ(probe.gauge()->GetValue(), 0);
    EXPECT_EQ(probe.changeValues()->GetLabel(), "Change values");
    EXPECT_FALSE(probe.changeValues()->GetValue());
    EXPECT_TRUE(probe.changeValues()->IsEnabled());

    const std::pair<wxButton*, std::pair<int, const char*>> buttons[] = {
        {probe.loadButton(), {Button_Load, "Load matrix"}},
        {probe.saveButton(), {Button_Save, "Save"}},
        {probe.startButton(), {Button_Start, "Start"}},
        {probe.resultsButton(), {Button_Results, "Results"}},
        {probe.closeButton(), {Button_Close, "Close"}}};
    for (const auto& [button, expected] : buttons) {
        EXPECT_EQ(button->GetId(), expected.first);
        EXPECT_EQ(button->GetLabel(), expected.second);
        EXPECT_TRUE(button->IsEnabled());
    }

    EXPECT_EQ(probe.spmcButton()->GetLabel(), "Superparamagnetic clustering     ");
    EXPECT_EQ(probe.scButton()->GetLabel(), "Sequential clustering");
    EXPECT_TRUE(probe.spmcButton()->GetValue());
    EXPECT_FALSE(probe.scButton()->GetValue());

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusText(0), "Welcome to the KRV-Clustering Tool!");
    EXPECT_EQ(status->GetStatusText(1), "");

    EXPECT_FALSE(probe.flags().m_Flag_LoadMatrix);
    EXPECT_FALSE(probe.flags().m_Flag_SaveExperiment);
    EXPECT_FALSE(probe.flags().m_Flag_CompleteCalculations);
    EXPECT_EQ(probe.flags().m_ParameterAenderung, 0);
    EXPECT_FALSE(probe.flags().m_MatrixOK);
    EXPECT_FALSE(probe.flags().m_MatrixChecked);
    EXPECT_EQ(probe.flags().m_NumberOfRows, 0);
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 0);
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
    EXPECT_EQ(bar->GetMenu(2), probe.resultsMenu());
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
    ASSERT_EQ(bar, probe.toolBar());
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
    EXPECT_EQ(probe.spmcButton()->GetParent(), bar);
    EXPECT_EQ(probe.scButton()->GetParent(), bar);
    // The window is wide enough for the whole bar, the second method included.
    const wxPoint end = frame->ScreenToClient(probe.scButton()->GetScreenRect().GetBottomRight());
    EXPECT_LE(end.x, frame->GetClientSize().x);
    EXPECT_TRUE(probe.scButton()->IsShownOnScreen());
}

TEST_F(FrameTest, RadioButtonsFormOneGroup) {
    probe.scButton()->SetValue(true);
    EXPECT_FALSE(probe.spmcButton()->GetValue());
    EXPECT_TRUE(probe.scButton()->GetValue());
    probe.spmcButton()->SetValue(true);
    EXPECT_TRUE(probe.spmcButton()->GetValue());
    EXPECT_FALSE(probe.scButton()->GetValue());
}

TEST_F(FrameTest, ChangeValuesUnlocksAndLocksTheOtherParameters) {
    probe.field(TMAX)->ChangeValue("2.5");
    for (bool ticked : {true, false, true, false}) {
        SCOPED_TRACE(ticked);
        workbench_test::toggle(probe.changeValues());
        EXPECT_EQ(probe.changeValues()->GetValue(), ticked);
        for (size_t i = 0; i < std::size(kFields); ++i) {
            const FieldStart& f = kFields[i];
            EXPECT_EQ(probe.fields()[i]->IsEnabled(), f.enabled || ticked) << f.labelText;
            EXPECT_TRUE(probe.labels()[i]->IsEnabled()) << f.labelText;
        }
        EXPECT_EQ(probe.field(TMAX)->GetValue(), "2.5");
        EXPECT_EQ(probe.field(KNEAR)->GetValue(), "5");
        EXPECT_TRUE(probe.matrixField()->IsEnabled());
    }
    // Locking from a command unticks the box as well.
    workbench_test::toggle(probe.changeValues());
    probe.enableOtherParams(false);
    EXPECT_FALSE(probe.changeValues()->GetValue());
    EXPECT_FALSE(probe.field(TOLERANZ)->IsEnabled());
}

TEST_F(FrameTest, PrintCommandsDoNothing) {
    for (int id : {Menu_File_PrintPreview, Menu_File_PrintExperiment, Toolbar_print, Toolbar_preview})
        workbench_test::chooseMenu(frame, id);
    EXPECT_TRUE(dialogs::shown().empty());
    EXPECT_EQ(probe.field(KNEAR)->GetValue(), "5");
}

wxRect rectIn(wxWindow* w, wxWindow* ancestor) {
    return wxRect(ancestor->ScreenToClient(w->GetScreenPosition()), w->GetSize());
}

TEST_F(FrameTest, GrowingWidensTheFieldsAndKeepsTheButtonsAtTheBottomRight) {
    const wxSize start = frame->GetSize();
    EXPECT_EQ(frame->GetMinSize(), start);
    // Tool bar and status bar leave the form its whole minimum size.
    const wxSize form = probe.formSizer()->GetMinSize();
    EXPECT_GE(probe.form()->GetSize().x, form.x);
    EXPECT_GE(probe.form()->GetSize().y, form.y);
    const int fieldWidth = probe.field(KNEAR)->GetSize().x;
    const wxSize closeSize = probe.closeButton()->GetSize();
    frame->SetSize(start + wxSize(300, 200));
    for (int i = 0; i < 10 && frame->GetSize() != start + wxSize(300, 200); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    frame->Layout();
    EXPECT_GT(probe.field(KNEAR)->GetSize().x, fieldWidth);
    EXPECT_GT(probe.field(TMAX)->GetSize().x, fieldWidth);
    EXPECT_EQ(probe.closeButton()->GetSize(), closeSize);
    const wxRect close = rectIn(probe.closeButton(), probe.form());
    const wxRect other = rectIn(probe.otherParamsBox()->GetStaticBox(), probe.form());
    EXPECT_EQ(close.GetRight(), other.GetRight());
    EXPECT_GT(close.GetTop(), other.GetBottom());
    const wxRect save = rectIn(probe.saveButton(), probe.form());
    EXPECT_EQ(save.GetTop(), close.GetTop());
    EXPECT_LT(save.GetRight(), close.GetLeft());
}

void resize(wxFrame* f, const wxSize& size) {
    f->SetSize(size);
    for (int i = 0; i < 10 && f->GetSize() != size; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    f->Layout();
    workbench_test::settle();
}

// What shows of a window on the screen: its part inside every window that
// holds it, up to the frame's client area.
wxRect shownOnScreen(wxWindow* w) {
    wxRect shown = w->GetScreenRect();
    for (wxWindow* holder = w->GetParent(); holder;
         holder = holder->IsTopLevel() ? nullptr : holder->GetParent())
        shown.Intersect(wxRect(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize()));
    return shown;
}

// Whether the layout draws each of the last `count` characters of its text
// whole, as wide as without any cut, inside `shown` (screen pixels), the
// layout starting at `layoutX`: an ellipsis that stood for them would share
// its width among them.
::testing::AssertionResult endDrawn(PangoLayout* layout, int layoutX, const wxRect& shown, size_t count) {
    PangoLayout* whole = pango_layout_copy(layout);
    pango_layout_set_ellipsize(whole, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_width(whole, -1);
    const char* text = pango_layout_get_text(layout);
    const char* at = text + std::strlen(text);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    for (size_t i = 0; i < count && result; ++i) {
        at = g_utf8_prev_char(at);
        PangoRectangle drawn, alone;
        pango_layout_index_to_pos(layout, int(at - text), &drawn);
        pango_layout_index_to_pos(whole, int(at - text), &alone);
        const int from = layoutX + PANGO_PIXELS(drawn.x), to = layoutX + PANGO_PIXELS(drawn.x + drawn.width);
        if (drawn.width != alone.width || from < shown.GetLeft() || to > shown.GetRight() + 1)
            result = ::testing::AssertionFailure()
                     << "the character " << i + 1 << " from the end, '"
                     << std::string(at, static_cast<const char*>(g_utf8_next_char(at))) << "', is drawn at "
                     << from << " to " << to << " (" << drawn.width << " units, alone " << alone.width
                     << "); " << shown.GetLeft() << " to " << shown.GetRight() << " shows";
    }
    g_object_unref(whole);
    return result;
}

// Paths as GTK's label and entry hold them: the label cut at its start, the
// entry scrolled to its end; both draw the file's name whole where it shows.
void expectFileNamesShown(wxStaticText* label, size_t labelName, wxTextCtrl* field, size_t fieldName) {
    // The label's layout offsets are in the coordinates of its parent's
    // window, as its allocation is.
    GtkLabel* gtkLabel = GTK_LABEL(label->GetHandle());
    GtkAllocation room;
    gtk_widget_get_allocation(GTK_WIDGET(gtkLabel), &room);
    int x = 0, y = 0;
    gtk_label_get_layout_offsets(gtkLabel, &x, &y);
    const wxRect labelShown = shownOnScreen(label);
    const int labelX = label->GetScreenPosition().x + x - room.x;
    EXPECT_TRUE(endDrawn(gtk_label_get_layout(gtkLabel), labelX, labelShown, labelName));

    // The entry's in its own, and only its text area shows text.
    GtkEntry* entry = GTK_ENTRY(field->GetHandle());
    GdkRectangle area;
    gtk_entry_get_text_area(entry, &area);
    gtk_entry_get_layout_offsets(entry, &x, &y);
    const wxPoint at = field->GetScreenPosition();
    const wxRect fieldShown =
        shownOnScreen(field).Intersect(wxRect(at.x + area.x, at.y + area.y, area.width, area.height));
    EXPECT_TRUE(endDrawn(gtk_entry_get_layout(entry), at.x + x, fieldShown, fieldName));
}

// A long experiment and matrix path show their ends, the files' names, at
// the window's smallest size and at a large one; their tooltips, and the
// label's text for assistive software, hold them whole. The long path does
// not widen the window.
TEST_F(FrameTest, LongPathsShowTheFilesNames) {
    const krvtest::ScratchDir dir;
    // Names as long as the smallest window shows whole.
    const std::string experimentName = "run of May 3rd.txt", matrixName = "May 3rd.txt";
    const std::string folder = dir.path("experiments of May");
    ASSERT_TRUE(wxMkdir(krvtest::wxPath(folder)));
    const std::string experiment = folder + "/" + experimentName, matrix = folder + "/" + matrixName;
    ASSERT_GT(experiment.size(), 150u) << "the scratch folder's path is long";
    std::array<std::string, 11> texts;
    std::copy(workflow::kDefaults.begin(), workflow::kDefaults.end(), texts.begin());
    krvtest::writeFile(experiment, krv::formatExperimentHeader(texts, matrix, krv::Method::Sc));
    const wxSize smallest = frame->GetSize();
    workflow::open(frame, experiment);
    ASSERT_EQ(probe.experimentPath()->GetLabelText(), krvtest::wxPath(experiment));
    ASSERT_EQ(probe.matrixField()->GetValue(), krvtest::wxPath(matrix));
    EXPECT_EQ(frame->GetMinSize(), smallest);

    for (const wxSize& size : {smallest, smallest + wxSize(700, 100)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        resize(frame, size);
        EXPECT_EQ(frame->GetSize(), size);
        expectFileNamesShown(probe.experimentPath(), experimentName.size(), probe.matrixField(),
                             matrixName.size());
        EXPECT_EQ(probe.experimentPath()->GetToolTipText(), krvtest::wxPath(experiment));
        EXPECT_EQ(probe.matrixField()->GetToolTipText(), krvtest::wxPath(matrix));
        AtkObject* accessible = gtk_widget_get_accessible(probe.experimentPath()->GetHandle());
        ASSERT_TRUE(ATK_IS_TEXT(accessible));
        gchar* read = atk_text_get_text(ATK_TEXT(accessible), 0, -1);
        EXPECT_EQ(std::string(read), experiment);
        g_free(read);
    }
    // At its smallest the label has too little room for the whole path.
    resize(frame, smallest);
    GtkLabel* label = GTK_LABEL(probe.experimentPath()->GetHandle());
    EXPECT_TRUE(pango_layout_is_ellipsized(gtk_label_get_layout(label)));

    // A path typed into the field gets its tooltip too; New empties both.
    workbench_test::type(probe.matrixField(), "x");
    EXPECT_EQ(probe.matrixField()->GetToolTipText(), probe.matrixField()->GetValue());
    workbench_test::chooseMenu(frame, Menu_File_NewExperiment);
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    EXPECT_EQ(probe.experimentPath()->GetToolTipText(), "");
    EXPECT_EQ(probe.matrixField()->GetToolTipText(), "");
}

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
    const FrameProbe probe(f);
    const wxRect client = clientOnScreen(f);
    EXPECT_GE(client.width, probe.frameSizer()->GetMinSize().x);
    EXPECT_GE(client.height, probe.frameSizer()->GetMinSize().y);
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
    visit(probe.form());

    const wxRect bar = probe.toolBar()->GetScreenRect();
    EXPECT_GE(bar.width, probe.toolBar()->GetBestSize().x);  // no entry in the overflow menu
    EXPECT_LE(bar.GetRight(), client.GetRight());
    EXPECT_LT(bar.GetBottom(), client.GetTop());
    for (wxWindow* method : {probe.spmcButton(), probe.scButton()})
        EXPECT_TRUE(bar.Contains(method->GetScreenRect())) << method->GetLabel();
    EXPECT_GT(f->GetStatusBar()->GetScreenRect().GetTop(), client.GetBottom());
}

// Without a window manager and under one, whose decorations arrive only after
// the frame is mapped: the frame opens at the size of its whole layout, with
// no warning from GTK, and cannot be made smaller.
TEST(FirstShow, OpensAtTheSizeOfTheWholeLayout) {
    workbench_test::StderrCapture warnings;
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
