// The clustering-tree window: frame and menu, scrolling, the drawing read
// back by pixels, the printed page, preview, print messages, and the print
// settings that all tree windows share.
#include "MirsaDiagram2.h"
#include "MirsaMakros.h"
#include "support/files.h"
#include "support/wx_path.h"
#include "views/support/tree_support.h"
#include "views/support/tree_window_probe.h"
#include "workbench/support/dialog_script.h"
#include "workbench/support/frame_fixture.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <functional>
#include <memory>

namespace {

using treetest::darkNear;
using treetest::pixel;
using workbench_test::chooseMenu;
using workbench_test::settle;

const wxColour INNER(215, 215, 215), LEAF(188, 207, 230);

// A tree window shown on a file, destroyed at the end of the test.
class TreeWindow : public ::testing::Test {
protected:
    // A copy of tests/fixtures/tree/<name> in the test's scratch folder.
    std::string fixture(const std::string& name) const { return dir.fixture("tree/" + name); }
    MirsaDia2Frame* open(const std::string& path) {
        auto* frame = new MirsaDia2Frame(nullptr, krv::FilePath::fromBytes(path));
        frames_.push_back(frame);
        frame->Show(true);
        settle();
        return frame;
    }
    void close(MirsaDia2Frame* frame) {
        frames_.erase(std::find(frames_.begin(), frames_.end(), frame));
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    void TearDown() override {
        while (!frames_.empty()) close(frames_.back());
    }

    krvtest::ScratchDir dir;

private:
    std::vector<MirsaDia2Frame*> frames_;
};

// The drawing as the window paints it, on a bitmap pre-filled with red.
wxImage render(int width, int height, const std::function<void(wxDC&)>& draw) {
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxImage renderAll(MirsaDia2Panel* panel, int width, int height) {
    return render(width, height, [panel](wxDC& dc) {
        panel->PrepareDrawTree(dc);
        panel->DrawBackground(dc);
        panel->DrawTitel(dc);
        panel->DrawTree(dc);
    });
}

bool anyInRect(const wxImage& image, int x0, int x1, int y0, int y1,
               const std::function<bool(const wxColour&)>& is) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (is(pixel(image, x, y))) return true;
    return false;
}

bool darkInRow(const wxImage& image, int x0, int x1, int y0, int y1) {
    return anyInRect(image, x0, x1, y0, y1, treetest::isDark);
}

// Ink of any shade: printed text at a small scale is grey.
bool inkInRow(const wxImage& image, int x0, int x1, int y0, int y1) {
    return anyInRect(image, x0, x1, y0, y1, [](const wxColour& c) { return c != *wxWHITE; });
}

TEST_F(TreeWindow, FrameMenuAndPanel) {
    auto* frame = new MirsaDia2Frame(nullptr, krv::FilePath::fromBytes(fixture("tree_a.txt")));
    EXPECT_EQ(frame->GetTitle(), "Clustering tree");
    EXPECT_EQ(frame->GetSize(), wxSize(500, 500));
    EXPECT_EQ(frame->GetParent(), nullptr);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 1u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    const wxMenuItemList& items = bar->GetMenu(0)->GetMenuItems();
    ASSERT_EQ(items.size(), 4u);
    const std::pair<int, const char*> expected[] = {{ID_PRINT_PREVIEW_TREE, "Print Pre&view..."},
                                                    {ID_PRINT_TREE, "&Print..."},
                                                    {wxID_SEPARATOR, ""},
                                                    {ID_QUIT_TREE, "E&xit\tAlt-X"}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetId(), expected[i].first);
        EXPECT_EQ(items[i]->GetItemLabel(), expected[i].second);
    }
    MirsaDia2Panel* panel = TreeWindowProbe(frame).panel();
    EXPECT_EQ(panel->GetName(), "Tree Window");
    EXPECT_EQ(panel->GetSize(), wxSize(440, 515));  // the drawing's extent
    int ux = 0, uy = 0;
    panel->GetScrollPixelsPerUnit(&ux, &uy);
    EXPECT_EQ(wxSize(ux, uy), wxSize(10, 10));
    frame->Destroy();
    wxTheApp->ProcessIdle();

    wxObject* made = wxCreateDynamicObject("MirsaDia2Frame");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxFrame)));
    delete made;
}

TEST_F(TreeWindow, ExitClosesTheWindow) {
    auto* frame = new MirsaDia2Frame(nullptr, krv::FilePath::fromBytes(fixture("tree_a.txt")));
    frame->Show(true);
    chooseMenu(frame, ID_QUIT_TREE);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxTopLevelWindows.Find(frame), nullptr);
}

std::vector<std::string> balancedLabels(int depth) {
    std::vector<std::string> labels = {"0"};
    std::function<void(const std::string&)> grow = [&](const std::string& stem) {
        if (int(stem.size()) == depth) return;
        for (const char* d : {"1", "2"}) {
            labels.push_back(stem + d);
            grow(stem + d);
        }
    };
    grow("");
    return labels;
}

// Every box of a tree far larger than the window can be scrolled into view,
// and the scroll events move the view in 10-pixel units.
TEST_F(TreeWindow, ScrollingReachesEveryBoxOfAWideTree) {
    krvtest::writeFile(dir.path("wide.txt"), treetest::experimentOf(balancedLabels(5)));
    MirsaDia2Panel* panel = TreeWindowProbe(open(dir.path("wide.txt"))).panel();
    const TreeTable& table = TreePanelProbe(panel).table();
    ASSERT_EQ(table.rowCount(), 63);
    const TreeExtent extent = treeExtent(table);
    EXPECT_EQ(extent.width, 32 * NODE_STEP - NODE_SPACING + 60);
    const wxSize client = panel->GetClientSize();
    ASSERT_LT(client.x, extent.width);
    ASSERT_LT(client.y, extent.height);
    EXPECT_EQ(panel->GetVirtualSize(), wxSize(extent.width, extent.height));

    auto send = [panel](wxEventType type, int orientation) {
        wxScrollWinEvent event(type, 0, orientation);
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
        return panel->GetViewStart();
    };
    EXPECT_EQ(send(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL), wxPoint(0, 1));
    EXPECT_EQ(send(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL), wxPoint(1, 1));
    const wxPoint end = send(wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL);
    const wxPoint corner = send(wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL);
    EXPECT_EQ(corner.x, end.x);
    // The view at the far corner shows the drawing's far edges.
    EXPECT_GE(corner.x * 10 + client.x, extent.width);
    EXPECT_GE(corner.y * 10 + client.y, extent.height);
    EXPECT_LE(corner.x * 10 + client.x, extent.width + 10);
    EXPECT_LE(corner.y * 10 + client.y, extent.height + 10);
    for (int row = 0; row < table.rowCount(); ++row) {
        EXPECT_LE(boxLeft(table, row) + NODE_WIDTH, extent.width);
        EXPECT_LE(boxTop(table.m_TreeStructureArray[row][SPALTE_EBENE]) + NODE_HEIGHT, extent.height);
    }
    EXPECT_EQ(send(wxEVT_SCROLLWIN_TOP, wxVERTICAL), wxPoint(corner.x, 0));
}

// A window larger than the drawing, title lines included, scrolls over its
// visible area.
TEST_F(TreeWindow, VirtualSizeIsTheLargerOfWindowAndDrawing) {
    auto* frame = open(fixture("tree_a.txt"));
    MirsaDia2Panel* panel = TreeWindowProbe(frame).panel();
    const int width = panel->TitleLinesWidth() + 100;
    frame->SetClientSize(width, 300);
    settle();
    EXPECT_EQ(panel->GetVirtualSize(), wxSize(width, 515));
}

// Tree A: the box colours at their positions, the black lines at their
// ends, and white everywhere else in the drawing's extent.
TEST_F(TreeWindow, DrawingByPixels) {
    MirsaDia2Panel* panel = TreeWindowProbe(open(fixture("tree_a.txt"))).panel();
    const TreeTable& table = TreePanelProbe(panel).table();
    const wxImage background =
        render(500, 560, [panel](wxDC& dc) { panel->DrawBackground(dc); });
    EXPECT_EQ(pixel(background, 0, 0), *wxWHITE);
    EXPECT_EQ(pixel(background, 439, 200), *wxWHITE);  // corners are smoothed
    EXPECT_EQ(pixel(background, 200, 514), *wxWHITE);
    EXPECT_EQ(pixel(background, 440, 200), *wxRED);
    EXPECT_EQ(pixel(background, 200, 515), *wxRED);

    const wxImage image = renderAll(panel, 500, 560);
    const bool inner[] = {true, true, false, false, false};  // 0, 1, 11, 12, 2
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const int x = boxLeft(table, row), y = boxTop(table.m_TreeStructureArray[row][SPALTE_EBENE]);
        const wxColour fill = inner[row] ? INNER : LEAF;
        EXPECT_EQ(pixel(image, x + 135, y + 3), fill);
        EXPECT_EQ(pixel(image, x + 3, y + 81), fill);
        EXPECT_TRUE(darkNear(image, x, y + 40, 0));  // outline
        EXPECT_TRUE(darkNear(image, x + 139, y + 40, 0));
        if (!inner[row]) {
            EXPECT_EQ(pixel(image, x + 70, y + 110), *wxWHITE);  // no line below a leaf
        }
    }
    // Root to 1 and 2, 1 to 11 and 12: both ends and the middle.
    const std::pair<int, int> lines[] = {{0, 1}, {0, 4}, {1, 2}, {1, 3}};
    for (const auto& [parent, child] : lines) {
        SCOPED_TRACE(testing::Message() << parent << " to " << child);
        const auto& s = table.m_TreeStructureArray;
        const int x0 = s[parent][SPALTE_X] + 100, y0 = s[parent][SPALTE_EBENE] * 135 + 165;
        const int x1 = s[child][SPALTE_X] + 100, y1 = s[parent][SPALTE_EBENE] * 135 + 215;
        EXPECT_TRUE(darkNear(image, x0, y0));
        EXPECT_TRUE(darkNear(image, (x0 + x1) / 2, (y0 + y1) / 2));
        EXPECT_TRUE(darkNear(image, x1, y1));
    }
    // Titles in their lines; nothing else in the margins.
    EXPECT_TRUE(darkInRow(image, 30, 200, 10, 30));
    EXPECT_TRUE(darkInRow(image, 30, 200, 40, 55));
    EXPECT_FALSE(darkInRow(image, 0, 439, 62, 79));
    EXPECT_FALSE(darkInRow(image, 0, 439, 440, 514));
    EXPECT_EQ(pixel(image, 499, 559), *wxWHITE);  // the whole bitmap is cleared
}

// A file that cannot be opened: the message, then the two title lines on a
// white drawing of 200 x 245.
TEST_F(TreeWindow, MissingFileShowsTitlesOnAnEmptyDrawing) {
    MirsaDia2Panel* panel = TreeWindowProbe(open("/nonexistent/experiment.txt")).panel();
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{"File is not opened"});
    const wxImage background = render(300, 300, [panel](wxDC& dc) { panel->DrawBackground(dc); });
    EXPECT_EQ(pixel(background, 199, 100), *wxWHITE);
    EXPECT_EQ(pixel(background, 100, 244), *wxWHITE);
    EXPECT_EQ(pixel(background, 200, 100), *wxRED);
    EXPECT_EQ(pixel(background, 100, 245), *wxRED);
    const wxImage image = renderAll(panel, 300, 300);
    EXPECT_TRUE(darkInRow(image, 30, 190, 10, 30));
    EXPECT_FALSE(darkInRow(image, 0, 199, 62, 244));
}

// A file whose name is no UTF-8 (a Latin-1 "é") is read by its bytes; the
// text shown is the toolkit's for that name.
TEST_F(TreeWindow, AFileNameInOtherBytesIsReadByItsBytes) {
    const std::string latin1 = dir.path("r\xE9sultat.txt");
    krvtest::writeFile(latin1, krvtest::readFile(fixture("tree_a.txt")));
    MirsaDia2Panel* panel = TreeWindowProbe(open(latin1)).panel();
    EXPECT_TRUE(dialogs::messages().empty());
    EXPECT_TRUE(panel->fileRead());
    EXPECT_GT(TreePanelProbe(panel).table().rowCount(), 1);
    EXPECT_EQ(TreePanelProbe(panel).path().bytes(), latin1);
    EXPECT_EQ(krvtest::bytesOf(TreePanelProbe(panel).path().text()), latin1);
}

// The label "222222222" starts 27 pixels left of its box's middle.
TEST_F(TreeWindow, NineDigitLabelIsCentredByItsLength) {
    MirsaDia2Panel* panel = TreeWindowProbe(open(fixture("nine_digit_label.txt"))).panel();
    const wxImage image = renderAll(panel, 400, 1500);
    const int x = boxLeft(TreePanelProbe(panel).table(), 1), y = boxTop(9);
    EXPECT_FALSE(darkInRow(image, x + 2, x + 70 - 28, y + 5, y + 18));
    EXPECT_TRUE(darkInRow(image, x + 70 - 27, x + 70 - 24, y + 5, y + 18));
}

// A label longer than the texts kept is placed by its whole length and drawn
// as far as it is kept: 300 times "2" starts 900 pixels left of its box's
// middle and ends where its first 256 characters end.
TEST_F(TreeWindow, LongLabelIsPlacedByItsWholeLength) {
    krvtest::writeFile(dir.path("e.txt"), treetest::experimentOf({"0", std::string(300, '2')}));
    MirsaDia2Panel* panel = TreeWindowProbe(open(dir.path("e.txt"))).panel();
    const int start = boxLeft(TreePanelProbe(panel).table(), 1) + 70 - 900, top = boxTop(300);
    int width = 0;
    // The picture from 100 pixels left of the label's start, its row on top.
    const wxImage image = render(2200, 30, [&](wxDC& dc) {
        dc.SetDeviceOrigin(100 - start, -top);
        panel->PrepareDrawTree(dc);
        dc.GetTextExtent(wxString(TREE_TEXT_MAX, '2'), &width, nullptr);
        panel->DrawTree(dc);
    });
    ASSERT_GT(width, 1000);
    EXPECT_FALSE(darkInRow(image, 0, 98, 5, 18));
    EXPECT_TRUE(darkInRow(image, 100, 106, 5, 18));
    EXPECT_TRUE(darkInRow(image, 100 + width - 8, 100 + width, 5, 18));
    EXPECT_FALSE(darkInRow(image, 100 + width + 2, 2199, 5, 18));
}

// A4 at 96 pixels per inch, margins of 15 mm: the printout on a memory
// device context, as the preview draws it.
struct PrintedPage {
    static constexpr int W = 794, H = 1123, MARGIN = 57;
    wxImage image;
    bool printed = false;
    wxSize fitted;  // what the printout fitted into the margins
    double scale = 0;
    int titleWidth = 0;  // what the title lines need at that scale
    explicit PrintedPage(MirsaDia2Panel* panel) {
        wxBitmap bitmap(W, H, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxRED_BRUSH);
            dc.Clear();
            MyPrintout printout("My printout", panel);
            printout.SetDC(&dc);
            printout.SetPageSizePixels(W, H);
            printout.SetPageSizeMM(210, 297);
            printout.SetPaperRectPixels(wxRect(0, 0, W, H));
            printout.SetPPIScreen(96, 96);
            printout.SetPPIPrinter(96, 96);
            printed = printout.OnPrintPage(1);
            fitted = printout.FittedSize();
            // The scale of the page, as the printout's fit sets it.
            const auto* tree = dynamic_cast<const MirsaDia2Frame*>(wxGetTopLevelParent(panel));
            printout.FitThisSizeToPageMargins(fitted, tree->printSettings()->pageSetup);
            double unused = 0;
            dc.GetUserScale(&scale, &unused);
            titleWidth = panel->TitleLinesWidth(&dc);
        }
        image = bitmap.ConvertToImage();
    }
    // Where a point of the drawing lands on the page.
    wxPoint onPage(int x, int y) const {
        return wxPoint(MARGIN + int(x * scale), MARGIN + int(y * scale));
    }
};

TEST_F(TreeWindow, PrintoutFitsTheDrawingIntoTheMargins) {
    MirsaDia2Panel* panel = TreeWindowProbe(open(fixture("tree_a.txt"))).panel();
    const TreeTable& table = TreePanelProbe(panel).table();
    MyPrintout printout("My printout", panel);
    int minPage, maxPage, from, to;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 1, 1, 1}));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_FALSE(printout.OnPrintPage(1));  // no device context

    const PrintedPage page(panel);
    ASSERT_TRUE(page.printed);
    // The page fits the drawing, widened where the title lines need more at
    // the page's scale than on the screen.
    const wxSize drawing = panel->GetVirtualSize();
    EXPECT_EQ(page.fitted.y, drawing.y);
    EXPECT_GE(page.fitted.x, drawing.x);
    const bool inner[] = {true, true, false, false, false};
    for (int row = 0; row < 5; ++row) {
        const wxPoint p = page.onPage(boxLeft(table, row) + 130,
                                      boxTop(table.m_TreeStructureArray[row][SPALTE_EBENE]) + 80);
        EXPECT_EQ(pixel(page.image, p.x, p.y), inner[row] ? INNER : LEAF) << row;
    }
    // The drawing ends at the margins: the right margin and everything below
    // the scaled drawing stay blank, "Page 1" stands in the top-left corner.
    const wxPoint far = page.onPage(page.fitted.x, page.fitted.y);
    EXPECT_LE(far.x, page.W - page.MARGIN + 1);
    EXPECT_LE(far.y, page.H - page.MARGIN + 1);
    EXPECT_FALSE(darkInRow(page.image, page.W - page.MARGIN + 2, page.W - 1, 0, page.H - 1));
    EXPECT_FALSE(darkInRow(page.image, 0, page.W - 1, far.y + 2, page.H - 1));
    EXPECT_TRUE(darkInRow(page.image, 0, 50, 0, 14));
    // The tree font keeps its size against the boxes: a text line is about
    // as tall, against a box, as on the screen.
    const double scale = page.scale;
    const wxPoint box = page.onPage(boxLeft(table, 2), boxTop(2));
    EXPECT_TRUE(darkInRow(page.image, box.x + int(10 * scale), box.x + int(60 * scale),
                          box.y + int(27 * scale), box.y + int(38 * scale)));
}

// The width and height of the box of this row as printed, outline included:
// the runs of what is not paper across and down through a point of its fill
// that no text of the box covers.
wxSize printedBox(const PrintedPage& page, MirsaDia2Panel* panel, int row, const wxColour& fill) {
    const TreeTable& table = TreePanelProbe(panel).table();
    const int left = boxLeft(table, row), top = boxTop(table.m_TreeStructureArray[row][SPALTE_EBENE]);
    const wxPoint start = page.onPage(left + 130, top + 75);
    if (pixel(page.image, start.x, start.y) != fill) return wxSize();
    const auto run = [&](int dx, int dy) {
        int n = 0;
        for (wxPoint p = start; pixel(page.image, p.x, p.y) != *wxWHITE; p += wxPoint(dx, dy)) ++n;
        return n;
    };
    return wxSize(run(1, 0) + run(-1, 0) - 1, run(0, 1) + run(0, -1) - 1);
}

// Paths so long that their line needs more at the page's scale than on the
// screen: the printout fits what the title lines need there, so the drawing
// and both title lines stay inside the margins, and the boxes keep their
// proportions. Small fonts scale unevenly, so it takes several lengths.
TEST_F(TreeWindow, LongPathStaysOnThePage) {
    int refits = 0;
    for (const int length : {40, 100, 124, 160, 226}) {
        SCOPED_TRACE(length);
        const std::string path = dir.path(std::string(length, 'p') + ".txt");
        krvtest::writeFile(path, treetest::experimentOf({"0", "1", "2"}));
        MirsaDia2Panel* panel = TreeWindowProbe(open(path)).panel();
        int width = 0;
        const wxFont font = panel->getFontForExperimentName();
        panel->GetTextExtent("Experiment file: " + krvtest::wxPath(path), &width, nullptr,
                             nullptr, nullptr, &font);
        EXPECT_EQ(panel->GetVirtualSize().x, 30 + width + 30);

        const PrintedPage page(panel);
        ASSERT_TRUE(page.printed);
        refits += page.fitted.x > panel->GetVirtualSize().x;
        EXPECT_EQ(page.fitted.y, panel->GetVirtualSize().y);
        EXPECT_LE(page.titleWidth, page.fitted.x);

        // Nothing outside the margins but "Page 1" in the top-left corner.
        const int right = page.W - page.MARGIN, bottom = page.H - page.MARGIN;
        EXPECT_FALSE(inkInRow(page.image, right + 2, page.W - 1, 0, page.H - 1));
        EXPECT_FALSE(inkInRow(page.image, 0, page.W - 1, bottom + 2, page.H - 1));
        EXPECT_FALSE(inkInRow(page.image, 0, page.MARGIN - 2, 20, page.H - 1));
        EXPECT_FALSE(inkInRow(page.image, 60, page.W - 1, 0, page.MARGIN - 2));

        // Both title lines, the path's up to the end its measure gives.
        const wxPoint title = page.onPage(30, 10), pathLine = page.onPage(30, 40);
        const int lineHeight = int(15 * page.scale) + 1;
        EXPECT_TRUE(darkInRow(page.image, title.x, title.x + 40, title.y, title.y + lineHeight));
        EXPECT_TRUE(darkInRow(page.image, pathLine.x, pathLine.x + 40, pathLine.y,
                              pathLine.y + lineHeight));
        const int end = page.onPage(page.titleWidth - 30, 0).x;
        EXPECT_TRUE(inkInRow(page.image, end - 3, end, pathLine.y, pathLine.y + lineHeight));
        EXPECT_FALSE(inkInRow(page.image, end + 2, right + 1, pathLine.y, pathLine.y + lineHeight));

        // The whole tree, each box as wide against its height as on the screen.
        const wxColour fills[] = {INNER, LEAF, LEAF};
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const wxSize box = printedBox(page, panel, row, fills[row]);
            EXPECT_NEAR(box.x, NODE_WIDTH * page.scale, 2);
            EXPECT_NEAR(box.y, NODE_HEIGHT * page.scale, 2);
            EXPECT_NEAR(double(box.x) / box.y, double(NODE_WIDTH) / NODE_HEIGHT,
                        2.0 * NODE_WIDTH / NODE_HEIGHT / box.y);
        }
    }
    EXPECT_GT(refits, 0) << "no path needed the refit";
}

TEST_F(TreeWindow, PreviewFrameCentredOnTheTreeWindow) {
    auto* frame = open(fixture("tree_a.txt"));
    frame->Move(300, 200);
    settle();
    chooseMenu(frame, ID_PRINT_PREVIEW_TREE);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(dialogs::messages().empty());
    EXPECT_EQ(preview->GetTitle(), "Tree Print Preview");
    EXPECT_EQ(preview->GetParent(), frame);
    const wxSize size = preview->GetSize();
    // The control bar may need more than 600 pixels.
    EXPECT_EQ(size, wxSize(std::max(600, preview->GetMinSize().x), 650));
    const wxPoint centre = frame->GetRect().GetPosition() + frame->GetSize() / 2;
    EXPECT_NEAR(preview->GetPosition().x + size.x / 2, centre.x, 1);
    EXPECT_NEAR(preview->GetPosition().y + size.y / 2, centre.y, 1);
    preview->Close(true);  // Destroy() alone skips its close handler: its disabler leaked
    wxTheApp->ProcessIdle();
}

TEST_F(TreeWindow, PrintMessages) {
    auto* frame = open(fixture("tree_a.txt"));
    const struct {
        int answer;
        std::vector<wxString> messages;
    } cases[] = {
        {wxID_CANCEL, {"You canceled printing"}},
        {wxID_NO, {"There was a problem printing.\nPerhaps your current printer is not set correctly?"}},
        {wxID_OK, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs::reset();
        treetest::PrintDialogAnswer answer(c.answer);
        chooseMenu(frame, ID_PRINT_TREE);
        EXPECT_EQ(answer.answered(), 1);
        EXPECT_EQ(dialogs::messages(), c.messages);
        for (const auto& shown : dialogs::shown()) EXPECT_EQ(shown.caption, "Printing");
        EXPECT_EQ(frame->printSettings()->printData.GetPaperId(), wxPAPER_A4);
    }
}

// Every new tree window resets the shared settings for all; they stay while
// any tree window is open, whichever made them, and go with the last one.
TEST_F(TreeWindow, SharedPrintSettings) {
    EXPECT_EQ(sharedTreePrintSettings(), nullptr);
    auto* first = open(fixture("tree_a.txt"));
    ASSERT_NE(first->printSettings(), nullptr);
    EXPECT_EQ(sharedTreePrintSettings().get(), first->printSettings());
    EXPECT_EQ(first->printSettings()->printData.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(first->printSettings()->pageSetup.GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(first->printSettings()->pageSetup.GetMarginBottomRight(), wxPoint(15, 15));
    first->printSettings()->printData.SetPaperId(wxPAPER_LETTER);
    first->printSettings()->pageSetup.SetMarginTopLeft(wxPoint(5, 5));

    auto* second = open(fixture("six_points.txt"));
    EXPECT_EQ(second->printSettings(), first->printSettings());  // one pair for both
    EXPECT_EQ(first->printSettings()->printData.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(first->printSettings()->pageSetup.GetMarginTopLeft(), wxPoint(15, 15));

    const std::weak_ptr<TreePrintSettings> pair = sharedTreePrintSettings();
    close(second);  // the window that reset the pair
    ASSERT_FALSE(pair.expired());
    EXPECT_EQ(first->printSettings(), pair.lock().get());
    EXPECT_EQ(first->printSettings()->printData.GetPaperId(), wxPAPER_A4);
    EXPECT_TRUE(PrintedPage(TreeWindowProbe(first).panel()).printed);
    {
        treetest::PrintDialogAnswer answer(wxID_CANCEL);
        chooseMenu(first, ID_PRINT_TREE);
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{"You canceled printing"});
    }
    close(first);
    EXPECT_TRUE(pair.expired());
    EXPECT_EQ(sharedTreePrintSettings(), nullptr);
}

}  // namespace
