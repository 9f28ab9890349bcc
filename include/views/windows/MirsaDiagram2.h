// The clustering-tree window: the split tree of a sequential-clustering
// experiment drawn as boxes joined by lines, scrollable, printable on one page.
#pragma once

#include <wx/wx.h>
#include <wx/print.h>
#include <wx/cmndata.h>

#include <memory>

#include "file_path.h"
#include "tree_layout.h"
#include "tree_table.h"

// The scrolled drawing. The tree table and its layout are the panel's own,
// read once from the experiment file when the panel is built.
class MirsaDia2Panel : public wxScrolledWindow {
public:
    MirsaDia2Panel(wxWindow* parent, const krv::FilePath& resultpath_sc);

    // Whether the panel could open and read its file (a file larger than it
    // reads is refused unread); when not, its box has said so.
    bool fileRead() const { return m_fileRead; }

    // Drawing, in logical pixels, on the window or on a printer's page.
    void PrepareDrawTree(wxDC& dc);
    void DrawBackground(wxDC& dc);
    void DrawTitel(wxDC& dc);
    void DrawTree(wxDC& dc);
    void DrawTreeNode(wxDC& dc, int row);
    void DrawTreeConnection(wxDC& dc, int row);

    // The width the two title lines need, with their margins, as measured on
    // the device context (the window's own measure without one).
    int TitleLinesWidth(const wxDC* dc = nullptr) const;

    wxFont getFontForTitel() const;
    wxFont getFontForExperimentName() const;
    wxFont getFontForTree() const;
    wxPen getPenForBackground() const;
    wxBrush getBrushForBackground() const;
    wxPen getPenForTree() const;
    wxBrush getBrushWithoutChildrens() const;
    wxBrush getBrushWithChildrens() const;

private:
    // The views' tests reach the panel through this one class.
    friend class TreePanelProbe;

    // Reading; a file that cannot be opened is reported in a message box.
    void FillTreeArray(const krv::FilePath& pathExperiment);
    void FindChildren();
    // Layout.
    void DefinePosXNodes();
    // The tree's size; the panel's size and least virtual size become the
    // drawing's extent.
    void DefineTreeSize();

    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    TreeTable m_table;
    // The experiment file: read by its bytes, its text drawn in the title lines.
    krv::FilePath m_path;
    wxGridSizer* m_sizer = nullptr;  // the panel's own once set
    int m_BackgroundBreite = 0;
    int m_BackgroundHoehe = 0;
    bool m_fileRead = true;

    wxDECLARE_EVENT_TABLE();
};

// The pair of print settings that all open tree windows print with: each
// holds it, the last one to close frees it.
struct TreePrintSettings {
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
    // A4 paper, margins of 15 mm on all four sides.
    void reset();
};

class MirsaDia2Frame : public wxFrame {
public:
    MirsaDia2Frame();
    // parent_scrWindow is the main window; the frame has no parent all the
    // same and stays open on its own. The frame is built hidden. It takes the
    // print settings of the open tree windows, or a new pair when there are
    // none, and resets them for all of them.
    MirsaDia2Frame(wxFrame* parent_scrWindow, const krv::FilePath& resultpath_sc);
    ~MirsaDia2Frame() override;

    // Whether the window could open and read its experiment file; when not,
    // its box has said so.
    bool fileRead() const { return m_treeWindow && m_treeWindow->fileRead(); }

    // The settings this window prints with; null only for a frame built
    // without a path.
    TreePrintSettings* printSettings() const { return m_printSettings.get(); }

private:
    // The views' tests reach the window through this one class.
    friend class TreeWindowProbe;
    friend std::shared_ptr<TreePrintSettings> sharedTreePrintSettings();

    void OnQuit(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);

    MirsaDia2Panel* m_treeWindow = nullptr;
    std::shared_ptr<TreePrintSettings> m_printSettings;

    wxDECLARE_DYNAMIC_CLASS(MirsaDia2Frame);
    wxDECLARE_EVENT_TABLE();
};

// The print settings of the open tree windows; null while none is open.
std::shared_ptr<TreePrintSettings> sharedTreePrintSettings();

// One page: the panel's drawing scaled into the page margins.
class MyPrintout : public wxPrintout {
public:
    MyPrintout(const wxString& title, MirsaDia2Panel* panel);
    ~MyPrintout() override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    void DrawPageOne();
    // The drawing's size, title lines included, that the last page fitted
    // into the margins: the page's scale follows from it.
    wxSize FittedSize() const { return m_fitted; }

private:
    MirsaDia2Panel* m_panel;  // not owned
    wxSize m_fitted;
};

