/*
 * Shows a clustering tree read from an experiment file in a scrolled panel inside a frame whose
 * menu offers print, print preview and exit, and prints that tree on a single page. The panel's
 * constructor reads the file into m_table and then runs child finding, x placement and sizing on
 * that same table, in that order. Painting and printing share one drawing sequence: prepare the
 * DC, background, title lines, then each node with its connection lines. Every open tree frame
 * holds one shared TreePrintSettings object, and each newly built frame resets it. MyPrintout
 * first widens the area it fits to the page until the title lines fit at the page's scale.
 */
#include "MirsaDiagram2.h"

#include "MirsaMakros.h"
#include "message_box.h"
#include "screen_fit.h"

#include <algorithm>
#include <memory>

namespace {

// Millimetres, as page-setup margins are given, applied to all four sides by reset().
constexpr int PAGE_MARGIN_MM = 15;

const wxString PRINTOUT_TITLE = "My printout";
const wxString TITLE_TEXT = "KRV: Clustering Tree";
// Put in front of the experiment file's path on the second title line.
const wxString PATH_PREFIX = "Experiment file: ";
// Left x of both title lines, and also the blank added on each side of them in TitleLinesWidth.
constexpr int TITLE_X = 30;

}  // namespace

// Overwrites any paper or printer data chosen earlier. pageSetup is built only after the paper is
// set to A4, so it carries A4 as well.
void TreePrintSettings::reset() {
    printData = wxPrintData();
    printData.SetPaperId(wxPAPER_A4);
    pageSetup = wxPageSetupDialogData(printData);
    pageSetup.SetMarginTopLeft(wxPoint(PAGE_MARGIN_MM, PAGE_MARGIN_MM));
    pageSetup.SetMarginBottomRight(wxPoint(PAGE_MARGIN_MM, PAGE_MARGIN_MM));
}

// Returns nullptr when no top-level window is a tree frame with settings; the frame constructor
// then creates a fresh object.
std::shared_ptr<TreePrintSettings> sharedTreePrintSettings() {
    // Every open tree window holds the same pair: the first one found has it.
    for (wxWindow* window : wxTopLevelWindows) {
        const auto* tree = dynamic_cast<const MirsaDia2Frame*>(window);
        if (tree && tree->m_printSettings) return tree->m_printSettings;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Panel

wxBEGIN_EVENT_TABLE(MirsaDia2Panel, wxScrolledWindow)
    EVT_PAINT(MirsaDia2Panel::OnPaint)
    EVT_SCROLLWIN(MirsaDia2Panel::OnScroll)
wxEND_EVENT_TABLE()

MirsaDia2Panel::MirsaDia2Panel(wxWindow* parent, const krv::FilePath& resultpath_sc)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 400),
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "Tree Window"),
      m_path(resultpath_sc) {
    // Order matters: the child links, x positions and size are all computed from the table that
    // FillTreeArray fills.
    FillTreeArray(m_path);
    FindChildren();
    // Must exist before DefineTreeSize, which clears it and adds the spacer.
    m_sizer = new wxGridSizer(1);
    DefinePosXNodes();
    DefineTreeSize();
    SetSizer(m_sizer);
}

void MirsaDia2Panel::FillTreeArray(const krv::FilePath& pathExperiment) {
    // Set to true first and cleared only on TooLarge or on an open or read failure. With TooMany
    // the first TREE_MAX_ROWS rows are still used.
    m_fileRead = true;
    switch (readTreeFile(m_table, pathExperiment.bytes()).kind) {
    case krv::FailureKind::None:
        break;
    case krv::FailureKind::TooMany:
        showMessage(wxString::Format("The file holds more than %d tree nodes.\n"
                                     "Only the first %d are shown.",
                                     TREE_MAX_ROWS, TREE_MAX_ROWS),
                    "Message");
        break;
    case krv::FailureKind::TooLarge:
        m_fileRead = false;
        // Shifting by 20 bits turns bytes into MB: a limit of 8388608 bytes is reported as 8.
        showMessage(wxString::Format("The file is larger than %lld MB.\n"
                                     "No clustering tree is read from it.",
                                     TREE_MAX_BYTES >> 20),
                    "Message");
        break;
    default:  // missing, not a regular file, or unreadable
        m_fileRead = false;
        showMessage("File is not opened", "Message");
        break;
    }
}

void MirsaDia2Panel::FindChildren() { findTreeChildren(m_table); }

void MirsaDia2Panel::DefinePosXNodes() { defineTreePositions(m_table); }

void MirsaDia2Panel::DefineTreeSize() {
    defineTreeSize(m_table);
    const TreeExtent extent = treeExtent(m_table);
    SetSize(extent.width, extent.height);
    // The scrollable area never shrinks below the drawing, title lines
    // included (a long path outruns a small tree): the sizer's one spacer
    // keeps it so at every resize, and the printout fits the same area.
    const int width = std::max(extent.width, TitleLinesWidth());
    m_sizer->Clear();
    m_sizer->Add(width, extent.height);
}

int MirsaDia2Panel::TitleLinesWidth(const wxDC* dc) const {
    const wxFont titleFont = getFontForTitel(), pathFont = getFontForExperimentName();
    int titleWidth = 0, pathWidth = 0;
    if (dc) {
        dc->GetTextExtent(TITLE_TEXT, &titleWidth, nullptr, nullptr, nullptr, &titleFont);
        dc->GetTextExtent(PATH_PREFIX + m_path.text(), &pathWidth, nullptr, nullptr, nullptr, &pathFont);
    } else {
        GetTextExtent(TITLE_TEXT, &titleWidth, nullptr, nullptr, nullptr, &titleFont);
        GetTextExtent(PATH_PREFIX + m_path.text(), &pathWidth, nullptr, nullptr, nullptr, &pathFont);
    }
    return TITLE_X + std::max(titleWidth, pathWidth) + TITLE_X;
}

// -- drawing ---------------------------------------------------------------

wxFont MirsaDia2Panel::getFontForTitel() const {
    return wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial",
                  wxFONTENCODING_DEFAULT);
}

wxFont MirsaDia2Panel::getFontForExperimentName() const {
    return wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial",
                  wxFONTENCODING_DEFAULT);
}

wxFont MirsaDia2Panel::getFontForTree() const {
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Helvetica", wxFONTENCODING_DEFAULT);
}

wxPen MirsaDia2Panel::getPenForBackground() const { return wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID); }

wxBrush MirsaDia2Panel::getBrushForBackground() const {
    return wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
}

wxPen MirsaDia2Panel::getPenForTree() const { return *wxBLACK_PEN; }

wxBrush MirsaDia2Panel::getBrushWithoutChildrens() const {
    return wxBrush(wxColour(188, 207, 230), wxBRUSHSTYLE_SOLID);
}

wxBrush MirsaDia2Panel::getBrushWithChildrens() const {
    return wxBrush(wxColour(215, 215, 215), wxBRUSHSTYLE_SOLID);
}

void MirsaDia2Panel::PrepareDrawTree(wxDC& dc) {
    // Transparent mode keeps text from painting its own background over the node fill.
    dc.SetBackgroundMode(wxTRANSPARENT);
    // Paper is blank already; setting a GTK printer's background paints the
    // page, and that turns the whole page into one bitmap instead of lines
    // and text.
    if (!dynamic_cast<wxPrinterDC*>(&dc)) {
        dc.SetBackground(getBrushForBackground());
        dc.Clear();
    }
    dc.SetPen(getPenForTree());
    // The default fill for rectangles. DrawTreeNode swaps in the node colours and then restores
    // this brush.
    dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc.SetFont(getFontForTree());
}

void MirsaDia2Panel::DrawBackground(wxDC& dc) {
    // The background spans the tree plus TREE_OFFSET on both sides of each axis. The size is
    // stored in members, and the caller's pen and brush are saved and put back afterwards.
    m_BackgroundBreite = m_table.m_TreeBreite + 2 * TREE_OFFSET_X;
    m_BackgroundHoehe = m_table.m_TreeHoehe + 2 * TREE_OFFSET_Y;
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetPen(getPenForBackground());
    dc.SetBrush(getBrushForBackground());
    dc.DrawRectangle(0, 0, m_BackgroundBreite, m_BackgroundHoehe);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}

void MirsaDia2Panel::DrawTitel(wxDC& dc) {
    // The tree font set by PrepareDrawTree is saved and restored, so node text is not drawn in a
    // title font.
    const wxFont font = dc.GetFont();
    dc.SetFont(getFontForTitel());
    dc.DrawText(TITLE_TEXT, TITLE_X, 10);
    dc.SetFont(getFontForExperimentName());
    dc.DrawText(PATH_PREFIX + m_path.text(), TITLE_X, 40);
    dc.SetFont(font);
}

void MirsaDia2Panel::DrawTree(wxDC& dc) {
    // The bound is inclusive, so m_NrInTreeArray is the index of the last row, not a count.
    for (int row = 0; row <= m_table.m_NrInTreeArray; ++row) {
        DrawTreeNode(dc, row);
        DrawTreeConnection(dc, row);
    }
}

void MirsaDia2Panel::DrawTreeNode(wxDC& dc, int row) {
    const auto& links = m_table.m_TreeStructureArray[row];
    const auto& texts = m_table.m_TreeArray[row];
    const int x = boxLeft(m_table, row);
    const int y = boxTop(links[SPALTE_EBENE]);

    const wxBrush brush = dc.GetBrush();
    // A nonzero left link marks a node with children, filled grey; leaves are filled light blue.
    dc.SetBrush(links[SPALTE_LEFT] != 0 ? getBrushWithChildrens() : getBrushWithoutChildrens());
    dc.DrawRectangle(x, y, NODE_WIDTH, NODE_HEIGHT);
    dc.SetBrush(brush);

    // Centred by an estimate of 3 pixels for half a character, of the whole
    // label; the table holds as much of each text as is drawn.
    const int64_t half = 3 * treeLabelLength(m_table, row);
    dc.DrawText(texts[Label_Col], clampCoord(int64_t(x) + NODE_PADDING_CENTER - half),
                y + NODE_PADDING_TOP);
    const int left = x + NODE_PADDING_LEFT;
    // Size, Tferro and TclST are drawn left-aligned below the label, one NODE_LINE_HEIGHT apart.
    dc.DrawText(texts[Size_Col], left, y + NODE_PADDING_TOP + NODE_LINE_HEIGHT);
    dc.DrawText(texts[Tferro_Col], left, y + NODE_PADDING_TOP + 2 * NODE_LINE_HEIGHT);
    dc.DrawText(texts[TclST_Col], left, y + NODE_PADDING_TOP + 3 * NODE_LINE_HEIGHT);
}

void MirsaDia2Panel::DrawTreeConnection(wxDC& dc, int row) {
    const auto& links = m_table.m_TreeStructureArray[row];
    const int centre = TREE_OFFSET_X + NODE_PADDING_CENTER;
    // Each line runs from the bottom centre of this box to the top centre of a child box one level
    // down.
    const int x = links[SPALTE_X] + centre;
    const int y = boxTop(links[SPALTE_EBENE]) + NODE_HEIGHT;
    // The level is widened to 64 bits before adding one.
    const int childTop = boxTop(int64_t(links[SPALTE_EBENE]) + 1);
    for (const int child : {links[SPALTE_LEFT], links[SPALTE_RIGHT]})
        if (child > 0 && child <= m_table.m_NrInTreeArray)
            dc.DrawLine(x, y, m_table.m_TreeStructureArray[child][SPALTE_X] + centre, childTop);
}

void MirsaDia2Panel::OnPaint(wxPaintEvent&) {
    // PrepareDC shifts the origin by the scroll position, so the tree is drawn in unscrolled
    // coordinates.
    wxPaintDC dc(this);
    PrepareDC(dc);
    PrepareDrawTree(dc);
    DrawBackground(dc);
    DrawTitel(dc);
    DrawTree(dc);
}

void MirsaDia2Panel::OnScroll(wxScrollWinEvent& event) {
    // This handler replaces the default one, so it first scrolls through HandleOnScroll, then
    // repaints the whole view with its background erased.
    HandleOnScroll(event);
    Refresh(true);
}

// ---------------------------------------------------------------------------
// Frame

wxIMPLEMENT_DYNAMIC_CLASS(MirsaDia2Frame, wxFrame);

wxBEGIN_EVENT_TABLE(MirsaDia2Frame, wxFrame)
    EVT_MENU(ID_PRINT_PREVIEW_TREE, MirsaDia2Frame::OnPrintPreview)
    EVT_MENU(ID_PRINT_TREE, MirsaDia2Frame::OnPrint)
    EVT_MENU(ID_QUIT_TREE, MirsaDia2Frame::OnQuit)
wxEND_EVENT_TABLE()

MirsaDia2Frame::MirsaDia2Frame() = default;

MirsaDia2Frame::MirsaDia2Frame(wxFrame* /*parent_scrWindow*/, const krv::FilePath& resultpath_sc)
    : wxFrame(nullptr, wxID_ANY, "Clustering tree", wxDefaultPosition, wxSize(500, 500),
              wxDEFAULT_FRAME_STYLE) {
    // Reusing the shared object keeps all tree windows on the same print choices; the reset below
    // returns it to A4 with 15 mm margins.
    m_printSettings = sharedTreePrintSettings();
    if (!m_printSettings) m_printSettings = std::make_shared<TreePrintSettings>();
    m_printSettings->reset();

    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_PRINT_PREVIEW_TREE, "Print Pre&view...", "");
    fileMenu->Append(ID_PRINT_TREE, "&Print...", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_QUIT_TREE, "E&xit\tAlt-X", "");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    SetMenuBar(menuBar);

    m_treeWindow = new MirsaDia2Panel(this, resultpath_sc);
    // Steps of 10 px, and an initial virtual area of 100 by 240 steps, which is 1000 by 2400 px.
    m_treeWindow->SetScrollbars(10, 10, 100, 240, 0, 0);
}

MirsaDia2Frame::~MirsaDia2Frame() = default;

void MirsaDia2Frame::OnQuit(wxCommandEvent&) { Close(true); }

void MirsaDia2Frame::OnPrint(wxCommandEvent&) {
    if (!m_treeWindow || !m_printSettings) return;
    wxPrintDialogData printDialogData(m_printSettings->printData);
    wxPrinter printer(&printDialogData);
    MyPrintout printout(PRINTOUT_TITLE, m_treeWindow);
    // With prompt set, a print dialog is shown. On success the printer data chosen in it is stored
    // in the shared settings for the next print or preview. Otherwise GetLastError separates a
    // printer failure from a cancel.
    if (printer.Print(this, &printout, true)) {
        m_printSettings->printData = printer.GetPrintDialogData().GetPrintData();
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        showMessage("There was a problem printing.\nPerhaps your current printer is not set correctly?",
                    "Printing");
    } else {
        showMessage("You canceled printing", "Printing");
    }
}

void MirsaDia2Frame::OnPrintPreview(wxCommandEvent&) {
    if (!m_treeWindow || !m_printSettings) return;
    wxPrintDialogData printDialogData(m_printSettings->printData);
    // Two printouts, one for the preview and one for printing from it. openPrintPreview deletes
    // the preview again if it is not OK.
    openPrintPreview(new wxPrintPreview(new MyPrintout(PRINTOUT_TITLE, m_treeWindow),
                                        new MyPrintout(PRINTOUT_TITLE, m_treeWindow), &printDialogData),
                     this, "Tree Print Preview");
}

// ---------------------------------------------------------------------------
// Printout

MyPrintout::MyPrintout(const wxString& title, MirsaDia2Panel* panel)
    : wxPrintout(title), m_panel(panel) {}

MyPrintout::~MyPrintout() = default;

bool MyPrintout::OnBeginDocument(int startPage, int endPage) {
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

// The tree always fits on one page, so only page 1 exists.
bool MyPrintout::HasPage(int page) { return page == 1; }

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = 1;
    *maxPage = 1;
    *selPageFrom = 1;
    *selPageTo = 1;
}

// Returning false without a DC stops printing. After the tree is drawn, MapScreenSizeToPage resets
// the scale so the page caption is drawn at screen size in the page's corner.
bool MyPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc) return false;
    DrawPageOne();
    MapScreenSizeToPage();
    dc->DrawText(wxString::Format("Page %d", page), 0, 0);
    return true;
}

void MyPrintout::DrawPageOne() {
    wxDC* dc = GetDC();
    if (!dc || !m_panel) return;
    // The settings of the panel's tree window, taken at the moment of use: a
    // preview lives in that window and goes with it. A panel in another
    // frame prints with settings as a new tree window has them.
    const auto* tree = dynamic_cast<const MirsaDia2Frame*>(wxGetTopLevelParent(m_panel));
    const TreePrintSettings* settings = tree ? tree->printSettings() : nullptr;
    TreePrintSettings fallback;
    if (!settings) {
        fallback.reset();
        settings = &fallback;
    }
    const wxPageSetupDialogData& setup = settings->pageSetup;
    // Small fonts do not scale exactly: at the page's scale a long path can
    // come out wider than on the screen, and wider still at the smaller scale
    // of a wider fit. So the fit widens, doubling and then halving its step,
    // to a width that the title lines fit into at the very scale it gives;
    // text too small to show measures nothing, so one is always found.
    wxSize size = m_panel->GetVirtualSize();
    // FitThisSizeToPageMargins sets the DC's scale for the given width, and the title lines are
    // then measured at that scale.
    const auto fits = [&](int width) {
        FitThisSizeToPageMargins(wxSize(width, size.y), setup);
        return m_panel->TitleLinesWidth(dc) <= width;
    };
    // Example: if 400 does not fit, the step doubles to 800; if 800 fits, halving tries 600
    // (fits), then 500 (does not), and so on until the bounds are 1 apart. wide is then the
    // narrowest width found that fits.
    if (!fits(size.x)) {
        int tooNarrow = size.x, wide = size.x;
        do {
            tooNarrow = wide;
            // Doubling stops at TREE_COORD_LIMIT; wide then no longer grows, which ends the loop.
            wide = wide < TREE_COORD_LIMIT ? 2 * wide : wide;
        } while (wide > tooNarrow && !fits(wide));
        while (wide - tooNarrow > 1) {
            const int middle = tooNarrow + (wide - tooNarrow) / 2;
            (fits(middle) ? wide : tooNarrow) = middle;
        }
        size.x = wide;
    }
    // The last fits call may have left the scale of a middle width that did not fit, so the chosen
    // size is applied again.
    FitThisSizeToPageMargins(size, setup);
    m_fitted = size;
    // The same steps as OnPaint, without PrepareDC; on a printer DC PrepareDrawTree leaves the
    // page background unpainted.
    m_panel->PrepareDrawTree(*dc);
    m_panel->DrawBackground(*dc);
    m_panel->DrawTitel(*dc);
    m_panel->DrawTree(*dc);
}
