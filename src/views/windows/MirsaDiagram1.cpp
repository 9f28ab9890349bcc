#include "MirsaDiagram1.h"

#include "MirsaMakros.h"
#include "MirsaPdfReport.h"
#include "desktop_open.h"
#include "experiment_file.h"
#include "message_box.h"
#include "replace_file.h"
#include "screen_fit.h"
#include "spmc_evaluation.h"
#include "spmc_printout.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/print.h>
#include <wx/sizer.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// MirsaDataSet

MirsaDataSet::MirsaDataSet(const char* c_pathToFile) : mpFXY(wxEmptyString, mpALIGN_NE) {
    spmc::ReadResult read = spmc::readSpmcResults(c_pathToFile ? c_pathToFile : "");
    m_tables = std::make_shared<const spmc::ResultTables>(std::move(read.tables));
    m_failure = std::move(read.failure);
    m_fault = read.fault;
    if (m_failure)
        std::fprintf(stderr, "SPMC results of \"%s\" not read: %s\n", c_pathToFile ? c_pathToFile : "",
                     m_failure.detail.c_str());
    m_nr = 0;
    m_drawOutsideMargins = false;
    m_anz_punkte = m_tables->sizeLineCount();
    // The box from the origin to the largest temperature and size; one
    // temperature alone gets a small interval around it, no data at all 0 to 1.
    const bool any = m_anz_punkte > 0;
    const plotview::Range x = plotview::temperatureExtent(any, m_tables->lowestT(), m_tables->highestT());
    const plotview::Range y = plotview::sizeExtent(any, m_tables->lowestSize(), m_tables->highestSize());
    m_minX = x.min;
    m_maxX = x.max;
    m_minY = y.min;
    m_maxY = y.max;
}

MirsaDataSet::~MirsaDataSet() = default;

void MirsaDataSet::Rewind() {
    m_nr = 0;
    m_column = 0;
}

bool MirsaDataSet::GetNextXY(double& x, double& y) {
    if (m_nr >= m_anz_punkte) return false;
    while (m_tables->firstLine(m_column + 1) <= m_nr) ++m_column;
    x = m_tables->temperatures()[m_column];
    y = m_tables->size(m_nr);
    ++m_nr;
    return true;
}

void MirsaDataSet::Plot(wxDC& dc, mpWindow& w) {
    if (!m_visible) return;
    // The dots the library's layer draws: one per point inside the plot area
    // (or the window, when drawing outside the margins), a line of no length
    // in the pen. A point on the area's left or top edge comes out up to a
    // pixel outside, by truncation; it is drawn at the edge.
    const int width = w.GetScrX(), height = w.GetScrY();
    if (width < 0 || height < 0) return;
    const int left = m_drawOutsideMargins ? 0 : w.GetMarginLeft();
    const int top = m_drawOutsideMargins ? 0 : w.GetMarginTop();
    const int right = m_drawOutsideMargins ? width : width - w.GetMarginRight();
    const int bottom = m_drawOutsideMargins ? height : height - w.GetMarginBottom();
    const double posX = w.GetPosX(), scaleX = w.GetScaleX(), posY = w.GetPosY(), scaleY = w.GetScaleY();
    const size_t columns = static_cast<size_t>(width) + 1;
    std::vector<unsigned char> seen(columns * (static_cast<size_t>(height) + 1), 0);
    // Without antialiasing a dot drawn again covers exactly the same pixels, so
    // one dot per pixel is the very picture of one dot per point.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    const wxAntialiasMode mode = gc ? gc->GetAntialiasMode() : wxANTIALIAS_NONE;
    if (gc) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetPen(m_pen);
    const bool fat = m_pen.GetWidth() > 1;
    const spmc::ResultTables& t = *m_tables;
    // A temperature's dots share their column of pixels.
    t.sizes().visit([&](const auto* sizes) {
        for (size_t c = 0; c < t.temperatureCount(); ++c) {
            int ix = plotview::toPixel(t.temperatures()[c], posX, scaleX);
            if (ix == left - 1) ix = left;
            if (ix < left || ix > right || ix > width) continue;
            for (size_t i = t.firstLine(c); i < t.firstLine(c + 1); ++i) {
                int iy = plotview::toPixel(static_cast<double>(sizes[i]), posY, -scaleY);
                if (iy == top - 1) iy = top;
                if (iy < top || iy > bottom || iy > height) continue;
                const size_t cell = static_cast<size_t>(iy) * columns + static_cast<size_t>(ix);
                if (seen[cell]) continue;
                seen[cell] = 1;
                if (fat)
                    dc.DrawLine(ix, iy, ix, iy);
                else
                    dc.DrawPoint(ix, iy);
            }
        }
    });
    if (gc) gc->SetAntialiasMode(mode);
}

// ---------------------------------------------------------------------------
// MirsaDia1Frame

wxIMPLEMENT_DYNAMIC_CLASS(MirsaDia1Frame, wxFrame);

wxBEGIN_EVENT_TABLE(MirsaDia1Frame, wxFrame)
    EVT_MENU(ID_ABOUT_DIAGR1, MirsaDia1Frame::OnAbout)
    EVT_MENU(ID_QUIT_DIAGR1, MirsaDia1Frame::OnQuit)
    EVT_MENU(ID_PRINT_PREVIEW_DIAGR1, MirsaDia1Frame::OnPrintPreview)
    EVT_MENU(ID_PRINT_DIAGR1, MirsaDia1Frame::OnPrint)
    EVT_MENU(mpID_FIT, MirsaDia1Frame::OnFit)
    EVT_MENU(mpID_ZOOM_IN, MirsaDia1Frame::OnZoomIn)
    EVT_MENU(mpID_ZOOM_OUT, MirsaDia1Frame::OnZoomOut)
    EVT_MENU(ID_ALIGN_X_AXIS_DIAGR1, MirsaDia1Frame::OnAlignXAxis)
    EVT_MENU(ID_ALIGN_Y_AXIS_DIAGR1, MirsaDia1Frame::OnAlignYAxis)
    EVT_MENU(ID_TOGGLE_GRID_DIAGR1, MirsaDia1Frame::OnToggleGrid)
    EVT_MENU(ID_TOGGLE_SCROLLBARS_DIAGR1, MirsaDia1Frame::OnToggleScrollbars)
    EVT_MENU(ID_TOGGLE_INFO_DIAGR1, MirsaDia1Frame::OnToggleInfoLayer)
    EVT_MENU(ID_SAVE_SCREENSHOT_DIAGR1, MirsaDia1Frame::OnSaveScreenshot)
    EVT_COMBOBOX(ID_COMBO_RESULTS_DIAGR1, MirsaDia1Frame::OnComboResultsUpdate)
    EVT_BUTTON(ID_BUT_EVALUATE_DIAGR1, MirsaDia1Frame::OnButtonEvaluate)
wxEND_EVENT_TABLE()

namespace {

const char* const kPlaceholder = "Temperature";

// Each step of the axis cycles: the axis's alignment and its two margins
// (X axis: top, bottom; Y axis: left, right).
struct AxisStep {
    int align, first, second;
};
const AxisStep kAxisSteps[2][5] = {
    {{mpALIGN_BORDER_BOTTOM, 0, 0},
     {mpALIGN_BOTTOM, 0, 50},
     {mpALIGN_CENTER, 0, 0},
     {mpALIGN_TOP, 50, 0},
     {mpALIGN_BORDER_TOP, 0, 0}},
    {{mpALIGN_BORDER_LEFT, 0, 0},
     {mpALIGN_LEFT, 70, 0},
     {mpALIGN_CENTER, 0, 0},
     {mpALIGN_RIGHT, 0, 70},
     {mpALIGN_BORDER_RIGHT, 0, 0}},
};

// Lines wider than the list box scroll sideways, under scroll bars that
// stand beside the lines, not only while the pointer is over them: a line
// that is cut shows that it goes on.
void keepScrollBarsShown(wxListBox* list) {
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(list->GetHandle()), FALSE);
}

// The least size the toolkit gives the list box: its frame and scroll bars.
// Measured before the box is first placed: from then on GTK takes the size
// it was given for the least.
spmc::PanelSize leastSize(wxListBox* list) {
    int width = 0, height = 0;
    gtk_widget_get_preferred_width(list->GetHandle(), &width, nullptr);
    gtk_widget_get_preferred_height(list->GetHandle(), &height, nullptr);
    return {width, height};
}

wxPrintData landscapePrintData() {
    wxPrintData data;
    data.SetOrientation(wxLANDSCAPE);
    return data;
}

// What the user reads of each fault: what is wrong with the file (with the
// system's reason where it gave one), and what that likely means; no
// meaning, and so no box, for what is no fault.
struct FaultWords {
    spmc::ReadFault fault;
    std::string what;
    bool systemReason;
    const char* meaning;
};

const char* const kEditedOrCut = "The file may have been changed by hand, or cut short when its disk was full.";

const std::vector<FaultWords>& faultWords() {
    static const std::string sizeLinesMark = "\"" + std::string(krv::resultsHeader(krv::Method::Spmc)) + "\"";
    static const std::string labelLinesMark = "\"" + std::string(krv::SPMC_LABELS_MARK) + "\"";
    static const std::vector<FaultWords> words = {
        {spmc::ReadFault::CannotOpen, "The file cannot be opened", true,
         "It may have been moved or deleted, or you may not have the right to read it."},
        {spmc::ReadFault::Folder, "It is a folder, not a file", false,
         "The experiment file may have been replaced by a folder of that name."},
        {spmc::ReadFault::NotRegularFile, "It is not a regular file but a pipe, a device or a socket", false,
         "Such a file is not read: it could block the program or never end."},
        {spmc::ReadFault::ReadFailed, "The file cannot be read", true,
         "The disk or the network that holds it may have failed."},
        {spmc::ReadFault::Changed, "The file changed while it was read", false,
         "Another program may be writing it; open the results again when it is done."},
        {spmc::ReadFault::NoSizeLinesMark, "The file holds no SPMC results (no line " + sizeLinesMark + ")", false,
         "It is not an experiment of superparamagnetic clustering, or not an experiment file at all."},
        {spmc::ReadFault::NotRun, "The experiment holds no results yet: it has not been run", false, nullptr},
        {spmc::ReadFault::NoLabelLinesMark, "The results end before the line " + labelLinesMark, false,
         "The run that wrote them did not finish; run the experiment again."},
        {spmc::ReadFault::BadSizeLine, "A size line does not hold a temperature and a size", false, kEditedOrCut},
        {spmc::ReadFault::BadLabelLine, "A label line does not hold one label per temperature", false, kEditedOrCut},
        {spmc::ReadFault::TooManySizeLines, "The file holds more size lines than the window can show", false,
         "No run writes so many; the file may not be an experiment file."},
        {spmc::ReadFault::OutOfMemory, "The results are too large to be held in memory", false,
         "Close other windows or programs and open the results again."},
    };
    return words;
}

// Why the window on the experiment at `path` shows no results: one line for
// its status bar, and the box's text (the file's name, what is wrong with
// it, what that likely means), empty where it is no fault. Both are empty
// for a file that was read.
struct EmptyWindowTexts {
    wxString status;
    wxString box;
};

EmptyWindowTexts whyEmpty(const wxString& path, spmc::ReadFault fault, int error) {
    for (const FaultWords& words : faultWords()) {
        if (words.fault != fault) continue;
        wxString what = wxString::FromUTF8(words.what);
        if (words.systemReason && error != 0) what += wxString::Format(" (%s)", std::strerror(error));
        what += ".";
        if (!words.meaning) return {what, wxString()};
        return {what, "The SPMC results of \"" + path + "\" cannot be shown.\n" + what + "\n" + words.meaning};
    }
    return {};
}

}  // namespace

MirsaDia1Frame::MirsaDia1Frame() = default;

MirsaDia1Frame::MirsaDia1Frame(wxFrame* /*parent*/, const krv::FilePath& resultpath)
    : wxFrame(nullptr, wxID_ANY, "Clustering diagram", wxDefaultPosition, wxSize(500, 500),
              wxDEFAULT_FRAME_STYLE),
      m_pathExperiment(resultpath) {
    createMenus();
    createPlot();
    createPanel();
    fitToLayout();
    startView();
    sayWhyEmpty();
}

void MirsaDia1Frame::createMenus() {
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_PRINT_PREVIEW_DIAGR1, "Print Pre&view...");
    fileMenu->Append(ID_PRINT_DIAGR1, "&Print...");
    fileMenu->Append(ID_SAVE_SCREENSHOT_DIAGR1, "Save screenshot");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_ABOUT_DIAGR1, "&About...");
    fileMenu->Append(ID_QUIT_DIAGR1, "E&xit\tAlt-X");
    auto* viewMenu = new wxMenu;
    viewMenu->Append(mpID_FIT, "&Fit bounding box", "Set plot view to show all items");
    viewMenu->Append(mpID_ZOOM_IN, "Zoom in", "Zoom in plot view.");
    viewMenu->Append(mpID_ZOOM_OUT, "Zoom out", "Zoom out plot view.");
    viewMenu->AppendSeparator();
    viewMenu->Append(ID_ALIGN_X_AXIS_DIAGR1, "Switch &X axis align");
    viewMenu->Append(ID_ALIGN_Y_AXIS_DIAGR1, "Switch &Y axis align");
    viewMenu->Append(ID_TOGGLE_GRID_DIAGR1, "Toggle grid/ticks");
    viewMenu->AppendCheckItem(ID_TOGGLE_SCROLLBARS_DIAGR1, "Show Scroll Bars");
    viewMenu->AppendCheckItem(ID_TOGGLE_INFO_DIAGR1, "Show overlay info box");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(viewMenu, "&View");
    SetMenuBar(menuBar);
    CreateStatusBar(1);
}

void MirsaDia1Frame::createPlot() {
    wxFont axisFont(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                    wxFONTENCODING_DEFAULT);
    // GTK 3 lets only windows made scrollable set scroll bars, which the plot
    // does (hidden) even with its scroll bars off.
    m_plot = new SpmcPlotWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(100, 100),
                                wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    auto* xaxis = new SpmcAxisX("T", mpALIGN_BOTTOM, true, mpX_NORMAL);
    auto* yaxis = new SpmcAxisY("Cluster size", mpALIGN_LEFT, true);
    yaxis->SetLeastStep(1);  // sizes are counts: no ticks between whole numbers
    xaxis->SetFont(axisFont);
    yaxis->SetFont(axisFont);
    xaxis->SetDrawOutsideMargins(false);
    yaxis->SetDrawOutsideMargins(false);
    m_plot->SetMargins(0, 0, 50, 100);
    m_plot->AddLayer(xaxis);
    m_plot->AddLayer(yaxis);
    m_dataSet = new MirsaDataSet(m_pathExperiment.bytes().c_str());
    m_plot->AddLayer(m_dataSet);
    const wxBrush infoBrush(wxColour(200, 200, 200), wxBRUSHSTYLE_SOLID);
    nfo = new mpInfoCoords(wxRect(80, 20, 10, 10), &infoBrush);
    m_plot->AddLayer(nfo);
    nfo->SetVisible(false);
    m_dataSet->SetPen(wxPen(*wxRED, 8, wxPENSTYLE_SOLID));
}

void MirsaDia1Frame::createPanel() {
    m_resultsPanel = new wxPanel(this, wxID_ANY, wxPoint(50, 10), wxSize(200, 100), wxTAB_TRAVERSAL | wxNO_BORDER);
    m_resultsPanel->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    m_Diagram_titel = new wxStaticText(m_resultsPanel, wxID_ANY, "Clustering Diagram", wxPoint(30, 10));
    // GTK sizes a new label before it takes the panel's larger font; the
    // text's extent in that font, and a little, is the size it needs.
    m_Diagram_titel->SetInitialSize(m_Diagram_titel->GetTextExtent(m_Diagram_titel->GetLabel()) + wxSize(4, 2));
    m_resultsPanel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_Tmax_value = new wxStaticText(m_resultsPanel, wxID_ANY, wxEmptyString, wxPoint(30, 50));
    m_Tmax_value->SetLabel("T max = " + wxString::FromUTF8(spmc::shownTemperatureText(m_dataSet->tables().tmax())));
    m_Combo_Results_label =
        new wxStaticText(m_resultsPanel, wxID_ANY, "Please choose a temperature value", wxPoint(30, 160));
    // The items' texts are made as they are shown, from the temperatures.
    std::shared_ptr<const spmc::ResultTables> tables = m_dataSet->sharedTables();
    const auto count = static_cast<unsigned>(tables->temperatureCount());
    mCombo_Results = new TemperatureBox(
        m_resultsPanel, ID_COMBO_RESULTS_DIAGR1, kPlaceholder, wxPoint(30, 180),
        {count, [tables](unsigned n) { return spmc::shownTemperatureText(tables->temperatureText(n)); },
         [tables](const std::string& shown) { return tables->firstColumnShownAs(shown); }});
    mCombo_Results->SetAccessibleLabel(m_Combo_Results_label);
    mListBox_Results = new wxListBox(m_resultsPanel, ID_LISTBOX_RESULTS_DIAGR1, wxPoint(30, 250), wxSize(230, 250),
                                     0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    keepScrollBarsShown(mListBox_Results);
    m_listLeast = leastSize(mListBox_Results);
    mBut_Evaluate = new wxButton(m_resultsPanel, ID_BUT_EVALUATE_DIAGR1, "Evaluate", wxPoint(30, 550));
    m_wrapping = {{{m_Diagram_titel, m_Diagram_titel->GetLabel()},
                   {m_Combo_Results_label, m_Combo_Results_label->GetLabel()}}};
}

void MirsaDia1Frame::fitToLayout() {
    // The controls stand at the design's places where the panel has room for
    // them and move closer where it has not; its minimum clips none of them.
    const spmc::PanelSize least = spmc::panelMinimum(panelSizes(spmc::PANEL_MIN_WIDTH));
    const spmc::PanelSize natural = spmc::panelNatural(panelSizes(0));
    m_resultsPanel->SetMinSize(wxSize(least.width, least.height));
    m_resultsPanel->Bind(wxEVT_SIZE, &MirsaDia1Frame::onPanelSize, this);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_plot, 3, wxEXPAND);
    sizer->Add(m_resultsPanel, 1, wxEXPAND);
    SetAutoLayout(true);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // Opens with the panel at the design's size (the plot three times as
    // wide), within the screen's work area; a small screen may also make the
    // minimum smaller. Set as a client size: as the first frame of a process
    // the decorations are not known yet, and a frame sized from outside is
    // shrunk by them while GTK shows it, its menu bar for a moment narrower
    // than it can be. The window manager keeps a frame within the work area.
    keepMinimum();
    wxSize client(4 * natural.width, natural.height);
    client.DecTo(workArea(this) - (GetSize() - GetClientSize()));
    SetClientSize(client);
    layoutPanel();
    Bind(wxEVT_SIZE, &MirsaDia1Frame::onFrameSize, this);
}

void MirsaDia1Frame::sayWhyEmpty() {
    const EmptyWindowTexts texts = whyEmpty(m_pathExperiment.text(), m_dataSet->fault(), m_dataSet->failure().error);
    if (!texts.status.empty()) SetStatusText(texts.status);
    if (!texts.box.empty()) showMessage(texts.box);
}

void MirsaDia1Frame::startView() {
    axesPos[0] = axesPos[1] = 0;
    ticks = true;
    m_plot->EnableDoubleBuffer(true);
    m_plot->SetMPScrollbars(false);
    m_plot->Fit();
    m_flag_fileEvaluate_first_created = true;
}

spmc::PanelSizes MirsaDia1Frame::panelSizes(int width) {
    // Texts wider than the panel allows wrap at blanks; 0: whole lines.
    const int room = width > 0 ? spmc::panelTextWidth(width) : 0;
    for (auto& [text, label] : m_wrapping) {
        if (text->GetLabel() != label) text->SetLabel(label);
        if (room > 0 && text->GetTextExtent(label).x > room) text->Wrap(room);
    }
    auto sizeOf = [](wxWindow* control) {
        wxSize size = control->GetEffectiveMinSize();
        if (auto* text = dynamic_cast<wxStaticText*>(control)) {
            // A label needs its text's extent in its font, and a little: GTK
            // may have sized it before it took the font, or before it wrapped.
            wxClientDC dc(text);
            dc.SetFont(text->GetFont());
            size = dc.GetMultiLineTextExtent(text->GetLabel()) + wxSize(4, 2);
        }
        return spmc::PanelSize{size.x, size.y};
    };
    spmc::PanelSizes sizes;
    sizes[spmc::PANEL_TITLE] = sizeOf(m_Diagram_titel);
    sizes[spmc::PANEL_TMAX] = sizeOf(m_Tmax_value);
    sizes[spmc::PANEL_PROMPT] = sizeOf(m_Combo_Results_label);
    sizes[spmc::PANEL_COMBO] = sizeOf(mCombo_Results);
    sizes[spmc::PANEL_LIST] = m_listLeast;
    sizes[spmc::PANEL_BUTTON] = sizeOf(mBut_Evaluate);
    return sizes;
}

void MirsaDia1Frame::layoutPanel() {
    const wxSize panel = m_resultsPanel->GetClientSize();
    const spmc::PanelRects rects = spmc::panelLayout({panel.x, panel.y}, panelSizes(panel.x));
    wxWindow* const controls[spmc::PANEL_CONTROLS] = {m_Diagram_titel,  m_Tmax_value,      m_Combo_Results_label,
                                                      mCombo_Results,   mListBox_Results, mBut_Evaluate};
    for (int i = 0; i < spmc::PANEL_CONTROLS; ++i)
        controls[i]->SetSize(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
}

void MirsaDia1Frame::keepMinimum() {
    wxSize minimum = ClientToWindowSize(GetSizer()->GetMinSize());
    minimum.DecTo(workArea(this));
    if (minimum != GetMinSize()) SetMinSize(minimum);
}

void MirsaDia1Frame::onFrameSize(wxSizeEvent& event) {
    // The window manager's decorations are known once the frame is shown:
    // the minimum then holds them too.
    keepMinimum();
    event.Skip();
}

void MirsaDia1Frame::onPanelSize(wxSizeEvent& event) {
    layoutPanel();
    event.Skip();
}

void MirsaDia1Frame::OnAbout(wxCommandEvent&) {
    showMessage("Clustering Diagram\nCopyright (C) the KRV-Clustering Tool developers");
}

void MirsaDia1Frame::OnQuit(wxCommandEvent&) { Close(true); }

void MirsaDia1Frame::OnFit(wxCommandEvent&) { m_plot->Fit(); }

void MirsaDia1Frame::OnZoomIn(wxCommandEvent&) { m_plot->ZoomIn(); }

void MirsaDia1Frame::OnZoomOut(wxCommandEvent&) { m_plot->ZoomOut(); }

void MirsaDia1Frame::OnAlignXAxis(wxCommandEvent&) { switchAxis(0); }

void MirsaDia1Frame::OnAlignYAxis(wxCommandEvent&) { switchAxis(1); }

void MirsaDia1Frame::switchAxis(int axis) {
    axesPos[axis] = (axesPos[axis] + 1) % 5;
    const AxisStep& step = kAxisSteps[axis][axesPos[axis]];
    if (axis == 0) {
        static_cast<mpScaleX*>(m_plot->GetLayer(0))->SetAlign(step.align);
        m_plot->SetMarginTop(step.first);
        m_plot->SetMarginBottom(step.second);
    } else {
        static_cast<mpScaleY*>(m_plot->GetLayer(1))->SetAlign(step.align);
        m_plot->SetMarginLeft(step.first);
        m_plot->SetMarginRight(step.second);
    }
    // A fitted view makes room for the axes in their new places; a zoomed one
    // keeps its ranges in the new plot area.
    m_plot->Refit();
}

void MirsaDia1Frame::OnToggleGrid(wxCommandEvent&) {
    ticks = !ticks;
    static_cast<mpScaleX*>(m_plot->GetLayer(0))->SetTicks(ticks);
    static_cast<mpScaleY*>(m_plot->GetLayer(1))->SetTicks(ticks);
    m_plot->UpdateAll();
}

void MirsaDia1Frame::OnToggleScrollbars(wxCommandEvent&) {
    m_plot->SetMPScrollbars(GetMenuBar()->IsChecked(ID_TOGGLE_SCROLLBARS_DIAGR1));
}

void MirsaDia1Frame::OnToggleInfoLayer(wxCommandEvent&) {
    nfo->SetVisible(GetMenuBar()->IsChecked(ID_TOGGLE_INFO_DIAGR1));
    m_plot->UpdateAll();
}

void MirsaDia1Frame::OnSaveScreenshot(wxCommandEvent&) {
    wxFileDialog dialog(this, "Save a screenshot", wxEmptyString, wxEmptyString,
                        "BMP image (*.bmp) | *.bmp|JPEG image (*.jpg) | *.jpeg;*.jpg|PNG image (*.png) | *.png",
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxString path = dialog.GetPath();
    const wxString ext = wxFileName(path).GetExt().Lower();
    wxBitmapType type = wxBITMAP_TYPE_BMP;
    if (ext == "jpeg" || ext == "jpg")
        type = wxBITMAP_TYPE_JPEG;
    else if (ext == "png")
        type = wxBITMAP_TYPE_PNG;
    // The view as the screen shows it, at 500 x 500, written whole like every
    // file the program writes: a FIFO or a full disk cannot block or cut it.
    wxBitmap bitmap(500, 500, 24);
    {
        wxMemoryDC dc(bitmap);
        m_plot->DrawInto(dc, 500, 500);
    }
    wxMemoryOutputStream encoded;
    krv::Failure failure;
    if (!bitmap.ConvertToImage().SaveFile(encoded, type)) {
        failure = {krv::FailureKind::WriteFailed, 0, "the picture could not be encoded"};
    } else {
        std::string bytes(encoded.GetLength(), '\0');
        encoded.CopyTo(bytes.data(), bytes.size());
        failure = krv::replaceFile(std::string(path.fn_str()), bytes);
    }
    if (failure)
        showMessage(wxString::Format("The screenshot could not be saved as \"%s\" (%s).", path,
                                     wxString::FromUTF8(failure.reason())));
}

void MirsaDia1Frame::OnPrint(wxCommandEvent&) {
    wxPrintDialogData dialogData(landscapePrintData());
    wxPrinter printer(&dialogData);
    SpmcPlotPrintout printout(m_plot, "Plot print");
    printer.Print(this, &printout, true);
}

void MirsaDia1Frame::OnPrintPreview(wxCommandEvent&) {
    wxPrintData data = landscapePrintData();
    auto* forPrinting = new SpmcPlotPrintout(m_plot, "wxMathPlot print output");
    auto* shown = new SpmcPlotPrintout(m_plot, "wxMathPlot print output");
    openPrintPreview(new wxPrintPreview(shown, forPrinting, &data), this, "Print Plot");
}

void MirsaDia1Frame::OnComboResultsUpdate(wxCommandEvent&) {
    // An item stands for its temperature's whole text, which may be longer than it shows.
    const spmc::ResultTables& tables = m_dataSet->tables();
    const int selected = mCombo_Results->GetSelection();
    const std::string text = selected != wxNOT_FOUND && static_cast<size_t>(selected) < tables.temperatureCount()
                                 ? tables.temperatureText(static_cast<size_t>(selected))
                                 : std::string(mCombo_Results->GetValue().utf8_str());
    wxArrayString lines;
    for (const std::string& line : spmc::summaryLines(tables, text)) lines.Add(wxString::FromUTF8(line));
    mListBox_Results->Set(lines);
}

int MirsaDia1Frame::chosenTemperature(wxString& text) {
    // The box's text decides, as Return in the box takes it: a typed text
    // that reads as an item is chosen now, and the summary follows.
    const int item = mCombo_Results->ChooseTyped();
    if (item == wxNOT_FOUND || static_cast<size_t>(item) >= m_dataSet->tables().temperatureCount()) {
        showMessage("Please choose some temperature");
        return -1;
    }
    text = wxString::FromUTF8(m_dataSet->tables().temperatureText(static_cast<size_t>(item)));
    return item;
}

wxString EvaluationFailuresText(const wxString& evaluationFailure, const wxString& reportPath,
                                const ReportSaving& saved) {
    wxString text;
    for (const wxString& reason : {evaluationFailure, wxString::FromUTF8(saved.writing.detail),
                                   ReportNotSavedText(reportPath, saved.saving)})
        if (!reason.empty()) text += (text.empty() ? "" : "\n") + reason;
    return text;
}

void MirsaDia1Frame::OnButtonEvaluate(wxCommandEvent&) {
    wxString tText;
    const int column = chosenTemperature(tText);
    if (column < 0) return;
    const spmc::ResultTables& tables = m_dataSet->tables();
    const std::vector<spmc::Cluster> clusters = spmc::evaluateColumn(tables.column(static_cast<size_t>(column)));
    const std::string tBytes(tText.utf8_str());
    const std::string& experiment = m_pathExperiment.bytes();

    const std::string evaluatePath = krv::evaluationFilePath(experiment);
    m_path_evaluate = krv::FilePath::fromBytes(evaluatePath).text();
    const spmc::EvaluationWrite written =
        spmc::writeEvaluation(evaluatePath, spmc::evaluationBlock(tBytes, clusters), m_flag_fileEvaluate_first_created);
    // A failed first write empties the file next time again.
    if (!written.failure) m_flag_fileEvaluate_first_created = false;

    std::unique_ptr<wxString[][3]> rows(new wxString[clusters.size()][3]);
    for (size_t k = 0; k < clusters.size(); ++k) {
        rows[k][0] = wxString::Format("%d", clusters[k].label);
        rows[k][1] = wxString::Format("%d", clusters[k].size);
        rows[k][2] = wxString::FromUTF8(clusters[k].members);
    }
    const krv::FilePath report = krv::FilePath::fromBytes(krv::spmcReportPath(experiment, tBytes));
    MyPdf pdf;
    pdf.WriteMyTitle("Superparamagnetic Clustering");
    pdf.WriteParameterTable(m_pathExperiment);
    pdf.WriteResultTable(static_cast<int>(clusters.size()), rows.get(), tText, m_path_evaluate);
    const ReportSaving saved = pdf.SaveReport(report);
    // What failed is said once, in one box, after both writes: the
    // evaluation file, a cell or font the PDF library refused (the report is
    // readable without it) and the report's save.
    const wxString failures = EvaluationFailuresText(
        wxString(spmc::evaluationFailureText(evaluatePath, written).c_str(), *wxConvFileName), report.text(),
        saved);
    if (!failures.empty()) showMessage(failures);
    // A report that was not saved is not shown: the viewer would show an
    // earlier one of that name, or a fault of its own.
    if (!saved.saving) openWithDesktop(report.text());
}
