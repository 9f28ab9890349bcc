// The SPMC result window under Xvfb: what it builds from an experiment file,
// its view commands, screenshots, printing set-up and Exit.
#include "MirsaApp.h"
#include "MirsaDiagram1.h"
#include "MirsaDiagram2.h"
#include "MirsaMakros.h"
#include "support/file_faults.h"
#include "support/wx_path.h"
#include "plot_view.h"
#include "spmc_plot.h"
#include "spmc_printout.h"
#include "views/support/preview_support.h"
#include "views/support/spmc_gui_support.h"
#include "views/support/spmc_support.h"
#include "views/support/spmc_window_probe.h"
#include "workbench/support/dialog_script.h"
#include "workbench/support/frame_fixture.h"
#include "workbench/support/opener_stub.h"
#include "workbench/support/stderr_capture.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <wx/uiaction.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

using krvtest::wxPath;

// Protected settings of the axis layers, read through their own members.
struct AxisX : mpScaleX {
    static int align(mpLayer* layer) { return static_cast<mpScaleX*>(layer)->*(&AxisX::m_flags); }
};
struct AxisY : mpScaleY {
    static int align(mpLayer* layer) { return static_cast<mpScaleY*>(layer)->*(&AxisY::m_flags); }
};

void expectRange(plotview::Range got, plotview::Range data, double room) {
    const double span = data.max - data.min;
    EXPECT_LE(got.min, data.min) << "from " << got.min << " to " << got.max;
    EXPECT_GE(got.max, data.max) << "from " << got.min << " to " << got.max;
    EXPECT_GE(got.min, data.min - room * span) << "from " << got.min << " to " << got.max;
    EXPECT_LE(got.max, data.max + room * span) << "from " << got.min << " to " << got.max;
}

bool isDark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
}

// The rectangle the dots' centres span, grown by a dot's radius.
wxRect dotArea(const std::vector<wxPoint>& pixels) {
    wxRect area(pixels.front(), wxSize(1, 1));
    for (wxPoint p : pixels) area.Union(wxRect(p, wxSize(1, 1)));
    return area.Inflate(4);
}

// An experiment of the size a run of 5000 points gives: sizes up to 1667,
// temperatures up to 0.158.
std::string largeExperiment(const krvtest::ScratchDir& dir) {
    std::vector<std::string> sizes;
    std::string labels;
    for (int k = 0; k < 120; ++k) {
        const std::string temperature = std::to_string(0.00133 * k);
        sizes.push_back(temperature + " " + std::to_string(1667 - 13 * k));
        sizes.push_back(temperature + " " + std::to_string(13 * k % 200));
        labels += "1 ";
    }
    const std::string path = dir.path("large.txt");
    spmc_test::writeFile(path, spmc_test::experiment(sizes, {labels}));
    return path;
}

// An experiment of `count` temperatures 0, 1, 2, ... times `unit` (an
// exponent such as "e-05"), each with one cluster of both its two points.
std::string steppedExperiment(const krvtest::ScratchDir& dir, const std::string& name, int count,
                              const std::string& unit) {
    std::vector<std::string> sizeLines;
    std::string labels;
    for (int t = 0; t < count; ++t) {
        sizeLines.push_back(std::to_string(t) + unit + " 2");
        labels += "1 ";
    }
    const std::string path = dir.path(name);
    spmc_test::writeFile(path, spmc_test::experiment(sizeLines, {labels, labels}));
    return path;
}

// The axes drawn in colours of their own, so that their lines and tick marks
// tell apart from the labels and names (black, as the window draws them).
const wxColour kXPen(0, 0, 255), kYPen(0, 160, 0);
void colourAxes(SpmcPlotWindow* plot) {
    plot->GetLayer(0)->SetPen(wxPen(kXPen));
    plot->GetLayer(1)->SetPen(wxPen(kYPen));
}

bool hasColour(const wxImage& image, int x, int y, const wxColour& c) {
    return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
}

// Where the X axis's line (horizontal) or the Y axis's lies in a rendering
// with colourAxes: the row or column that holds most of the pen's pixels,
// and the span from its first such pixel to its last.
struct AxisLine {
    int across = -1;
    int from = 0, to = -1;
};
AxisLine lineOf(const wxImage& image, bool horizontal) {
    const wxColour& pen = horizontal ? kXPen : kYPen;
    const int rows = horizontal ? image.GetHeight() : image.GetWidth();
    const int along = horizontal ? image.GetWidth() : image.GetHeight();
    auto at = [&](int a, int r) { return horizontal ? hasColour(image, a, r, pen) : hasColour(image, r, a, pen); };
    AxisLine best;
    int most = 0;
    for (int r = 0; r < rows; ++r) {
        int count = 0;
        for (int a = 0; a < along; ++a) count += at(a, r);
        if (count > most) {
            most = count;
            best.across = r;
        }
    }
    if (best.across < 0) return best;
    best.from = along;
    for (int a = 0; a < along; ++a)
        if (at(a, best.across)) {
            best.from = std::min(best.from, a);
            best.to = a;
        }
    return best;
}

// A tick an axis labels in a width x height rendering: its pixel along the
// axis and its label's text and extent in the axis's font.
struct TickLabel {
    double value;
    std::string text;
    int at;
    wxSize size;
};
std::vector<TickLabel> tickLabels(SpmcPlotWindow* plot, bool horizontal, int width, int height) {
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    std::vector<TickLabel> out;
    plot->WithViewFor(dc, width, height, [&] {
        mpLayer* axis = plot->GetLayer(horizontal ? 0 : 1);
        const plotview::Ticks t = horizontal ? static_cast<SpmcAxisX*>(axis)->ticks(dc, *plot)
                                             : static_cast<SpmcAxisY*>(axis)->ticks(dc, *plot);
        dc.SetFont(axis->GetFont());
        for (size_t i = 0; i < t.values.size(); ++i)
            out.push_back({t.values[i], t.texts[i], horizontal ? plot->x2p(t.values[i]) : plot->y2p(t.values[i]),
                           dc.GetTextExtent(wxString(t.texts[i]))});
    });
    return out;
}

// The dark pixels where a tick's label stands: centred on the tick, beside
// the axis's line on either side.
size_t labelInk(const wxImage& image, bool horizontal, const AxisLine& line, const TickLabel& tick) {
    const int alongExtent = horizontal ? tick.size.x : tick.size.y;
    const int acrossExtent = (horizontal ? tick.size.y : tick.size.x) + 8;
    const int from = tick.at - alongExtent / 2;
    size_t ink = 0;
    for (int a = from; a < from + alongExtent; ++a)
        for (int side : {1, -1})
            for (int d = 1; d <= acrossExtent; ++d) {
                const int r = line.across + side * d;
                const int x = horizontal ? a : r, y = horizontal ? r : a;
                if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight()) ink += isDark(image, x, y);
            }
    return ink;
}

class SpmcWindow : public ::testing::Test {
protected:
    // A copy of tests/fixtures/spmc/<name> in the test's scratch folder.
    std::string fixture(const std::string& name) const { return dir.fixture("spmc/" + name); }
    MirsaDia1Frame* open(const std::string& path) {
        auto* frame = new MirsaDia1Frame(nullptr, krv::FilePath::fromBytes(path));
        frame->Show(true);
        m_frames.push_back(frame);
        return frame;
    }
    void TearDown() override {
        for (wxTopLevelWindow* w : m_frames)
            if (wxTopLevelWindows.Find(w)) w->Destroy();
        spmc_test::deletePending();
    }
    krvtest::ScratchDir dir;
    std::vector<wxTopLevelWindow*> m_frames;
};

// The window as it opens on the worked example, in three tables: its menus,
// its plot's layers and its panel's controls, each with what the user sees
// of it, in the order the window has them.

// "&File" and "&View", item by item; a separator has the id wxID_SEPARATOR.
struct MenuItemRow {
    int menu;
    int id;
    const char* text;
    const char* help;
    bool check;  // a check item, unchecked at the start
};
const char* const kMenuTitles[] = {"&File", "&View"};
const MenuItemRow kMenuItems[] = {
    {0, ID_PRINT_PREVIEW_DIAGR1, "Print Pre&view...", "", false},
    {0, ID_PRINT_DIAGR1, "&Print...", "", false},
    {0, ID_SAVE_SCREENSHOT_DIAGR1, "Save screenshot", "", false},
    {0, wxID_SEPARATOR, "", "", false},
    {0, ID_ABOUT_DIAGR1, "&About...", "", false},
    {0, ID_QUIT_DIAGR1, "E&xit\tAlt-X", "", false},
    {1, mpID_FIT, "&Fit bounding box", "Set plot view to show all items", false},
    {1, mpID_ZOOM_IN, "Zoom in", "Zoom in plot view.", false},
    {1, mpID_ZOOM_OUT, "Zoom out", "Zoom out plot view.", false},
    {1, wxID_SEPARATOR, "", "", false},
    {1, ID_ALIGN_X_AXIS_DIAGR1, "Switch &X axis align", "", false},
    {1, ID_ALIGN_Y_AXIS_DIAGR1, "Switch &Y axis align", "", false},
    {1, ID_TOGGLE_GRID_DIAGR1, "Toggle grid/ticks", "", false},
    {1, ID_TOGGLE_SCROLLBARS_DIAGR1, "Show Scroll Bars", "", true},
    {1, ID_TOGGLE_INFO_DIAGR1, "Show overlay info box", "", true},
};

// The data set's name position, read through its own member.
struct DataSetFlags : mpFXY {
    static int of(mpLayer* layer) { return static_cast<mpFXY*>(layer)->*(&DataSetFlags::m_flags); }
};

// The plot's layers in their order.
struct LayerRow {
    const char* what;
    bool (*is)(mpLayer* layer, const SpmcWindowProbe& window);
    const char* name;
    int (*flags)(mpLayer* layer);  // the alignment or name position, or none
    int align;
    int fontPoints;  // a normal font of this size; 0: the library's
    int penWidth;    // a solid red pen this wide; 0: the library's
    bool visible;
    bool overMargins;  // drawn over the plot's margins too
};
const LayerRow kLayers[] = {
    {"X axis", [](mpLayer* l, const SpmcWindowProbe&) { return dynamic_cast<SpmcAxisX*>(l) != nullptr; }, "T",
     AxisX::align, mpALIGN_BOTTOM, 11, 0, true, false},
    {"Y axis", [](mpLayer* l, const SpmcWindowProbe&) { return dynamic_cast<SpmcAxisY*>(l) != nullptr; },
     "Cluster size", AxisY::align, mpALIGN_LEFT, 11, 0, true, false},
    {"data set", [](mpLayer* l, const SpmcWindowProbe& w) { return l == w.dataSet(); }, "", DataSetFlags::of,
     mpALIGN_NE, 0, 8, true, false},
    {"coordinates box", [](mpLayer* l, const SpmcWindowProbe& w) { return l == w.infoBox(); }, "", nullptr, 0, 0,
     0, false, true},
};
// Top, right, bottom, left.
const int kMargins[] = {0, 0, 50, 100};

// The panel's controls in the order they were made, at the design's places.
struct ControlRow {
    const char* what;
    wxWindow* (*control)(const SpmcWindowProbe& window);
    int id;
    const char* text;  // its label or its entry's text; nullptr: none
    wxPoint pos;
    int points;
    bool bold;
};
const ControlRow kControls[] = {
    {"title", [](const SpmcWindowProbe& w) -> wxWindow* { return w.title(); }, wxID_ANY, "Clustering Diagram",
     {30, 10}, 12, true},
    {"T max", [](const SpmcWindowProbe& w) -> wxWindow* { return w.tmax(); }, wxID_ANY, "T max = 0.300000",
     {30, 50}, 8, false},
    {"prompt", [](const SpmcWindowProbe& w) -> wxWindow* { return w.prompt(); }, wxID_ANY,
     "Please choose a temperature value", {30, 160}, 8, false},
    {"temperature box", [](const SpmcWindowProbe& w) -> wxWindow* { return w.temperatureBox(); },
     ID_COMBO_RESULTS_DIAGR1, "Temperature", {30, 180}, 8, false},
    {"summary", [](const SpmcWindowProbe& w) -> wxWindow* { return w.summary(); }, ID_LISTBOX_RESULTS_DIAGR1,
     nullptr, {30, 250}, 8, false},
    {"Evaluate", [](const SpmcWindowProbe& w) -> wxWindow* { return w.evaluateButton(); }, ID_BUT_EVALUATE_DIAGR1,
     "Evaluate", {30, 550}, 8, false},
};

TEST_F(SpmcWindow, OpensWithTheMenusOfItsTable) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const SpmcWindowProbe window(f);
    EXPECT_EQ(f->GetTitle(), "Clustering diagram");
    EXPECT_EQ(f->GetParent(), nullptr);
    EXPECT_EQ(window.experimentPath().bytes(), dir.path("worked.txt"));
    EXPECT_EQ(window.experimentPath().text(), wxPath(dir.path("worked.txt")));
    ASSERT_NE(f->GetStatusBar(), nullptr);
    EXPECT_EQ(f->GetStatusBar()->GetFieldsCount(), 1);

    wxMenuBar* bar = f->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), std::size(kMenuTitles));
    for (size_t m = 0; m < std::size(kMenuTitles); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), kMenuTitles[m]);
        std::vector<const MenuItemRow*> rows;
        for (const MenuItemRow& row : kMenuItems)
            if (row.menu == int(m)) rows.push_back(&row);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        ASSERT_EQ(items.size(), rows.size()) << kMenuTitles[m];
        for (size_t i = 0; i < rows.size(); ++i) {
            const MenuItemRow& row = *rows[i];
            const wxMenuItem* item = items[i];
            SCOPED_TRACE(testing::Message() << kMenuTitles[m] << " item " << i << " " << row.text);
            EXPECT_EQ(item->IsSeparator(), row.id == wxID_SEPARATOR);
            if (item->IsSeparator()) continue;
            EXPECT_EQ(item->GetId(), row.id);
            EXPECT_EQ(item->GetItemLabel(), row.text);
            EXPECT_EQ(item->GetHelp(), row.help);
            EXPECT_EQ(item->IsCheckable(), row.check);
            if (item->IsCheckable()) {
                EXPECT_FALSE(item->IsChecked());
            }
        }
    }
}

TEST_F(SpmcWindow, OpensWithThePlotLayersOfItsTable) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const SpmcWindowProbe window(f);
    SpmcPlotWindow* plot = window.plot();
    ASSERT_EQ(plot->CountAllLayers(), std::size(kLayers));
    for (size_t i = 0; i < std::size(kLayers); ++i) {
        const LayerRow& row = kLayers[i];
        SCOPED_TRACE(testing::Message() << "layer " << i << ", " << row.what);
        mpLayer* layer = plot->GetLayer(int(i));
        ASSERT_TRUE(row.is(layer, window));
        EXPECT_EQ(layer->GetName(), row.name);
        if (row.flags) {
            EXPECT_EQ(row.flags(layer), row.align);
        }
        if (row.fontPoints) {
            EXPECT_EQ(layer->GetFont().GetPointSize(), row.fontPoints);
            EXPECT_EQ(layer->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        }
        if (row.penWidth) {
            EXPECT_EQ(layer->GetPen().GetColour(), *wxRED);
            EXPECT_EQ(layer->GetPen().GetWidth(), row.penWidth);
            EXPECT_EQ(layer->GetPen().GetStyle(), wxPENSTYLE_SOLID);
        }
        EXPECT_FALSE(layer->GetContinuity());  // dots, not joined by lines
        EXPECT_EQ(layer->GetDrawOutsideMargins(), row.overMargins);
        EXPECT_EQ(layer->IsVisible(), row.visible);
    }
    const int margins[] = {plot->GetMarginTop(), plot->GetMarginRight(), plot->GetMarginBottom(),
                           plot->GetMarginLeft()};
    EXPECT_TRUE(std::equal(std::begin(margins), std::end(margins), std::begin(kMargins)));
    EXPECT_FALSE(plot->GetMPScrollbars());
    // Fitted to the data set's box from the origin, with a little room
    // around it, and the screen shows what the view holds.
    EXPECT_TRUE(plot->IsFitted());
    MirsaDataSet* data = window.dataSet();
    EXPECT_DOUBLE_EQ(data->GetMinX(), 0);
    EXPECT_DOUBLE_EQ(data->GetMaxX(), 0.3);
    EXPECT_DOUBLE_EQ(data->GetMinY(), 0);
    EXPECT_DOUBLE_EQ(data->GetMaxY(), 8);
    expectRange(plot->VisibleX(), {0, 0.3}, 0.1);
    expectRange(plot->VisibleY(), {0, 8}, 0.1);
    EXPECT_NEAR(plot->GetDesiredXmin(), plot->VisibleX().min, 1e-12);
    EXPECT_NEAR(plot->GetDesiredYmax(), plot->VisibleY().max, 1e-12);
}

TEST_F(SpmcWindow, OpensWithThePanelControlsOfItsTable) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const SpmcWindowProbe window(f);
    const wxWindowList& children = window.panel()->GetChildren();
    ASSERT_EQ(children.size(), std::size(kControls));
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        SCOPED_TRACE(row.what);
        wxWindow* control = row.control(window);
        EXPECT_EQ(children[i], control);
        if (row.id != wxID_ANY) {
            EXPECT_EQ(control->GetId(), row.id);
        }
        if (row.text) {
            auto* entry = dynamic_cast<wxTextEntry*>(control);
            EXPECT_EQ(entry ? entry->GetValue() : control->GetLabel(), row.text);
        }
        EXPECT_EQ(control->GetPosition(), row.pos);
        EXPECT_EQ(control->GetFont().GetPointSize(), row.points);
        EXPECT_EQ(control->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, row.bold);
        if (dynamic_cast<wxStaticText*>(control)) {  // the whole text shows
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetLabel();
        }
    }
    TemperatureBox* box = window.temperatureBox();
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(box->GetStrings(), (wxArrayString(3, std::array<wxString, 3>{"0.100000", "0.200000", "0.300000"}.data())));
    EXPECT_FALSE(box->HasFlag(wxCB_READONLY));
    // The placeholder and every temperature show whole in the box.
    for (const wxString& text : {wxString("Temperature"), wxString("0.100000")}) {
        const int needed = box->GetSizeFromTextSize(box->GetTextExtent(text).x).x;
        EXPECT_GE(box->GetSize().x, needed) << text;
    }
    EXPECT_EQ(window.summary()->GetCount(), 0u);
    EXPECT_EQ(window.summary()->GetSize(), wxSize(230, 250));
    EXPECT_TRUE(window.summary()->HasFlag(wxLB_SINGLE));

    // Plot and panel share the width 3 : 1.
    f->SetSize(1400, 800);
    f->Layout();
    const int plotWidth = window.plot()->GetSize().x, panelWidth = window.panel()->GetSize().x;
    EXPECT_NEAR(plotWidth, 3 * panelWidth, 4);
    EXPECT_EQ(window.plot()->GetSize().y, window.panel()->GetSize().y);
    EXPECT_EQ(f->GetMinSize(), f->GetSizer()->GetMinSize() + (f->GetSize() - f->GetClientSize()));
}

TEST_F(SpmcWindow, UnreadableOrEmptyFilesOpenAnEmptyWindow) {
    spmc_test::writeFile(dir.path("never_run.txt"), spmc_test::header());
    for (const std::string& path : {dir.path("never_run.txt"), dir.path("missing.txt"), dir.path(""), std::string()}) {
        MirsaDia1Frame* f = open(path);
        const SpmcWindowProbe window(f);
        EXPECT_EQ(window.temperatureBox()->GetCount(), 0u) << path;
        EXPECT_EQ(window.temperatureBox()->GetValue(), "Temperature") << path;
        EXPECT_EQ(window.summary()->GetCount(), 0u) << path;
        EXPECT_EQ(window.tmax()->GetLabel(), "T max = ") << path;
        double px, py;
        window.dataSet()->Rewind();
        EXPECT_FALSE(window.dataSet()->GetNextXY(px, py)) << path;
        // Painting and fitting an empty plot work.
        window.plot()->Fit();
        spmc_test::renderPlot(window.plot(), 200, 150);
    }
}

// A file that gives no results is named in one box that says what is wrong
// with it and what that likely means; the window then opens empty, its
// status bar holding what is wrong.
TEST_F(SpmcWindow, SaysInOneBoxWhyItIsEmpty) {
    struct Case {
        const char* name;
        std::function<std::string(const krvtest::ScratchDir&)> make;  // the path
        std::string what;
        const char* meaning;
    };
    const std::string header = spmc_test::header();
    const auto cannotOpen = [](int error) {
        return "The file cannot be opened (" + std::string(std::strerror(error)) + ").";
    };
    const Case cases[] = {
        {"missing", [](const krvtest::ScratchDir& d) { return d.path("missing.txt"); }, cannotOpen(ENOENT),
         "It may have been moved or deleted, or you may not have the right to read it."},
        {"a folder",
         [](const krvtest::ScratchDir& d) {
             const std::string path = d.path("a folder.txt");
             EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
             return path;
         },
         "It is a folder, not a file.", "The experiment file may have been replaced by a folder of that name."},
        {"a FIFO",
         [](const krvtest::ScratchDir& d) {
             const std::string path = d.path("pipe.txt");
             EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
             return path;
         },
         "It is not a regular file but a pipe, a device or a socket.",
         "Such a file is not read: it could block the program or never end."},
        {"without the right to read it",
         [](const krvtest::ScratchDir& d) {
             spmc_test::writeFile(d.path("locked.txt"), krvtest::readFixture("spmc/worked.txt"));
             EXPECT_EQ(chmod(d.path("locked.txt").c_str(), 0), 0);
             return d.path("locked.txt");
         },
         cannotOpen(EACCES),
         "It may have been moved or deleted, or you may not have the right to read it."},
        {"an SC experiment", [](const krvtest::ScratchDir& d) { return d.fixture("workflow/sc_experiment.txt"); },
         "The file holds no SPMC results (no line \"[Results 1]\").",
         "It is not an experiment of superparamagnetic clustering, or not an experiment file at all."},
        {"a killed run",
         [&](const krvtest::ScratchDir& d) {
             spmc_test::writeFile(d.path("killed.txt"), header + "0 3\n0.5 2\n0.5 1\n");
             return d.path("killed.txt");
         },
         "The results end before the line \"[Results 2]\".",
         "The run that wrote them did not finish; run the experiment again."},
        {"a size line without its size",
         [](const krvtest::ScratchDir& d) {
             spmc_test::writeFile(d.path("size.txt"), spmc_test::experiment({"0 3", "0.5"}, {"1 1 "}));
             return d.path("size.txt");
         },
         "A size line does not hold a temperature and a size.",
         "The file may have been changed by hand, or cut short when its disk was full."},
        {"a label line of another run",
         [](const krvtest::ScratchDir& d) {
             spmc_test::writeFile(d.path("labels.txt"), spmc_test::experiment({"0 3", "0.5 3"}, {"1 1 ", "1 "}));
             return d.path("labels.txt");
         },
         "A label line does not hold one label per temperature.",
         "The file may have been changed by hand, or cut short when its disk was full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::reset();
        const std::string path = c.make(dir);
        if (c.what == cannotOpen(EACCES) && access(path.c_str(), R_OK) == 0) continue;  // root reads anything
        MirsaDia1Frame* f = open(path);
        const SpmcWindowProbe window(f);
        ASSERT_EQ(dialogs::shown().size(), 1u);
        EXPECT_EQ(dialogs::shown()[0].caption, "Message");
        EXPECT_EQ(dialogs::shown()[0].message,
                  "The SPMC results of \"" + wxPath(path) + "\" cannot be shown.\n" + wxString::FromUTF8(c.what) +
                      "\n" + c.meaning);
        EXPECT_EQ(window.temperatureBox()->GetCount(), 0u);
        EXPECT_EQ(window.tmax()->GetLabel(), "T max = ");
        EXPECT_EQ(window.dataSet()->tables().sizeLineCount(), 0u);
        EXPECT_EQ(f->GetStatusBar()->GetStatusText(), wxString::FromUTF8(c.what));
    }
}

// An experiment saved and never run ends with its results header: no fault,
// so no box, and the status bar says it holds no results yet. A file that
// was read shows no box and leaves the status bar empty.
TEST_F(SpmcWindow, NeverRunExperimentSaysSoInTheStatusBarWithoutABox) {
    const std::string header = spmc_test::header();
    struct Case {
        const char* name;
        std::string text;
        const char* status;
        size_t temperatures;
    };
    const Case cases[] = {
        {"never run", header, "The experiment holds no results yet: it has not been run.", 0},
        {"never run, no final line end", header.substr(0, header.size() - 1),
         "The experiment holds no results yet: it has not been run.", 0},
        {"run", krvtest::readFixture("spmc/worked.txt"), "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::reset();
        spmc_test::writeFile(dir.path("experiment.txt"), c.text);
        MirsaDia1Frame* f = open(dir.path("experiment.txt"));
        const SpmcWindowProbe window(f);
        EXPECT_TRUE(dialogs::shown().empty());
        EXPECT_EQ(f->GetStatusBar()->GetStatusText(), wxString(c.status));
        EXPECT_EQ(window.temperatureBox()->GetCount(), c.temperatures);
    }
}

TEST_F(SpmcWindow, AxisCyclesFollowTheirTablesAndKeepTheOtherMargins) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const SpmcWindowProbe window(f);
    mpWindow* plot = window.plot();
    struct Step {
        int align, first, second;  // X: top, bottom margins; Y: left, right
    };
    const Step xSteps[] = {{mpALIGN_BOTTOM, 0, 50},        {mpALIGN_CENTER, 0, 0}, {mpALIGN_TOP, 50, 0},
                           {mpALIGN_BORDER_TOP, 0, 0},     {mpALIGN_BORDER_BOTTOM, 0, 0},
                           {mpALIGN_BOTTOM, 0, 50}};
    for (size_t i = 0; i < std::size(xSteps); ++i) {
        workbench_test::chooseMenu(f, ID_ALIGN_X_AXIS_DIAGR1);
        EXPECT_EQ(window.axisStep(0), static_cast<int>((i + 1) % 5));
        EXPECT_EQ(AxisX::align(plot->GetLayer(0)), xSteps[i].align) << "X command " << i + 1;
        EXPECT_EQ(plot->GetMarginTop(), xSteps[i].first) << "X command " << i + 1;
        EXPECT_EQ(plot->GetMarginBottom(), xSteps[i].second) << "X command " << i + 1;
        EXPECT_EQ(plot->GetMarginLeft(), 100);
        EXPECT_EQ(plot->GetMarginRight(), 0);
    }
    const int top = plot->GetMarginTop(), bottom = plot->GetMarginBottom();
    const Step ySteps[] = {{mpALIGN_LEFT, 70, 0},        {mpALIGN_CENTER, 0, 0}, {mpALIGN_RIGHT, 0, 70},
                           {mpALIGN_BORDER_RIGHT, 0, 0}, {mpALIGN_BORDER_LEFT, 0, 0},
                           {mpALIGN_LEFT, 70, 0}};
    for (size_t i = 0; i < std::size(ySteps); ++i) {
        workbench_test::chooseMenu(f, ID_ALIGN_Y_AXIS_DIAGR1);
        EXPECT_EQ(window.axisStep(1), static_cast<int>((i + 1) % 5));
        EXPECT_EQ(AxisY::align(plot->GetLayer(1)), ySteps[i].align) << "Y command " << i + 1;
        EXPECT_EQ(plot->GetMarginLeft(), ySteps[i].first) << "Y command " << i + 1;
        EXPECT_EQ(plot->GetMarginRight(), ySteps[i].second) << "Y command " << i + 1;
        EXPECT_EQ(plot->GetMarginTop(), top);
        EXPECT_EQ(plot->GetMarginBottom(), bottom);
    }
}

TEST_F(SpmcWindow, GridTicksScrollBarsInfoBoxFitAndZoom) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const SpmcWindowProbe window(f);
    auto* x = static_cast<mpScaleX*>(window.plot()->GetLayer(0));
    auto* y = static_cast<mpScaleY*>(window.plot()->GetLayer(1));
    for (bool expected : {false, true}) {
        workbench_test::chooseMenu(f, ID_TOGGLE_GRID_DIAGR1);
        EXPECT_EQ(window.ticks(), expected);
        EXPECT_EQ(x->GetTicks(), expected);
        EXPECT_EQ(y->GetTicks(), expected);
    }
    for (bool expected : {true, false}) {
        spmc_test::toggleMenuCheck(f, ID_TOGGLE_SCROLLBARS_DIAGR1);
        EXPECT_EQ(window.plot()->GetMPScrollbars(), expected);
        spmc_test::toggleMenuCheck(f, ID_TOGGLE_INFO_DIAGR1);
        EXPECT_EQ(window.infoBox()->IsVisible(), expected);
    }

    const double scaleX = window.plot()->GetXscl(), scaleY = window.plot()->GetYscl();
    workbench_test::chooseMenu(f, mpID_ZOOM_IN);
    EXPECT_GT(window.plot()->GetXscl(), scaleX * 1.1);
    EXPECT_GT(window.plot()->GetYscl(), scaleY * 1.1);
    workbench_test::chooseMenu(f, mpID_ZOOM_OUT);
    workbench_test::chooseMenu(f, mpID_ZOOM_OUT);
    EXPECT_LT(window.plot()->GetXscl(), scaleX * 0.9);
    workbench_test::chooseMenu(f, mpID_FIT);
    EXPECT_DOUBLE_EQ(window.plot()->GetXscl(), scaleX);
    EXPECT_DOUBLE_EQ(window.plot()->GetYscl(), scaleY);
}

// A left drag with the mouse (X events) that starts on the shown info box
// moves the box by the drag and keeps the plot's ranges; one that starts
// beside it, or where the hidden box lies, zooms to the marked rectangle and
// leaves the box where it is.
TEST_F(SpmcWindow, LeftDragOnTheInfoBoxMovesOnlyTheBox) {
    struct Case {
        const char* name;
        bool shown;
        bool onBox;
    };
    const Case cases[] = {{"on the shown box", true, true},
                          {"beside the shown box", true, false},
                          {"where the hidden box lies", false, true}};
    const wxPoint drag(90, 70);
    wxUIActionSimulator user;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MirsaDia1Frame* f = open(fixture("worked.txt"));
        const SpmcWindowProbe window(f);
        SpmcPlotWindow* plot = window.plot();
        workbench_test::settle();
        if (c.shown) spmc_test::toggleMenuCheck(f, ID_TOGGLE_INFO_DIAGR1);
        ASSERT_EQ(window.infoBox()->IsVisible(), c.shown);
        // The pointer over the plot gives the box its text and size.
        const wxSize client = plot->GetClientSize();
        user.MouseMove(plot->ClientToScreen(wxPoint(client.x / 2, client.y / 2)));
        workbench_test::settle();
        const wxRect box = window.infoBox()->GetRectangle();
        const wxPoint start = c.onBox ? box.GetPosition() + wxPoint(box.width / 2, box.height / 2)
                                      : wxPoint(box.GetRight() + 40, box.GetBottom() + 40);
        const plotview::Range x = plot->VisibleX(), y = plot->VisibleY();

        user.MouseMove(plot->ClientToScreen(start));
        user.MouseDown();
        for (int step = 1; step <= 4; ++step) {
            user.MouseMove(plot->ClientToScreen(start + wxPoint(drag.x * step / 4, drag.y * step / 4)));
            workbench_test::settle();
        }
        user.MouseUp();
        workbench_test::settle();

        const bool moves = c.shown && c.onBox;
        EXPECT_EQ(window.infoBox()->GetPosition(), moves ? box.GetPosition() + drag : box.GetPosition());
        EXPECT_EQ(plot->IsFitted(), moves);
        if (moves) {
            EXPECT_EQ(plot->VisibleX().min, x.min);
            EXPECT_EQ(plot->VisibleX().max, x.max);
            EXPECT_EQ(plot->VisibleY().min, y.min);
            EXPECT_EQ(plot->VisibleY().max, y.max);
            // A screenshot, drawn at its own size, leaves the box where it stands.
            spmc_test::renderPlot(plot, 500, 500);
            EXPECT_EQ(window.infoBox()->GetPosition(), box.GetPosition() + drag);
            plot->Refresh();
            plot->Update();
            workbench_test::settle();
            EXPECT_EQ(window.infoBox()->GetPosition(), box.GetPosition() + drag);
        } else {
            EXPECT_LT(plot->VisibleX().max - plot->VisibleX().min, (x.max - x.min) / 2);
            EXPECT_LT(plot->VisibleY().max - plot->VisibleY().min, (y.max - y.min) / 2);
        }
        f->Destroy();
        spmc_test::deletePending();
    }
}

// Red dots stand where the points are, and drawing each pixel once gives the
// picture of wxMathPlot's own layer that draws every point.
TEST_F(SpmcWindow, PlotDrawsRedDotsAtThePoints_AsTheLibraryDrawsEveryPoint) {
    const std::string path = spmc_test::engineRun(dir, 60, 3);
    MirsaDia1Frame* f = open(path);
    const SpmcWindowProbe window(f);
    const spmc::ResultTables& t = window.dataSet()->tables();
    ASSERT_GT(t.sizeLineCount(), 20u);
    // A view whose left edge lies half a pixel right of T = 0: those points
    // come out a pixel left of the plot area and are drawn at its edge.
    const int width = 801, height = 600;
    const int left = window.plot()->GetMarginLeft();
    const double span = t.maxT() * 1.1, across = width - left;
    window.plot()->ShowRanges({0.5 * span / across, 0.5 * span / across + span}, {-1, t.maxSize() + 2});
    const wxImage ours = spmc_test::renderPlot(window.plot(), width, height);
    const std::vector<double> plotT = t.plotTemperatures();
    const std::vector<wxPoint> pixels = spmc_test::pixelsOf(window.plot(), width, height, t);
    size_t onLeftEdge = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        wxPoint p = pixels[i];
        if (plotT[i] == 0) {
            EXPECT_EQ(p.x, left - 1);
            p.x = left;
            ++onLeftEdge;
        }
        EXPECT_TRUE(spmc_test::isRed(ours, p)) << "point " << i << " at " << p.x << "," << p.y;
    }
    EXPECT_GT(onLeftEdge, 0u);
    EXPECT_FALSE(spmc_test::isRed(ours, wxPoint(400, 5)));

    // The dots alone, against the library's layer drawing every point (the
    // data set draws its dots without antialiasing); the library drops the
    // left edge's dots, so the comparison starts right of them.
    window.plot()->GetLayer(0)->SetVisible(false);
    window.plot()->GetLayer(1)->SetVisible(false);
    const wxImage dotsOnly = spmc_test::renderPlot(window.plot(), width, height);

    auto* every = new mpFXYVector();
    every->SetData(t.plotTemperatures(), t.plotSizes());
    every->SetContinuity(false);
    every->SetDrawOutsideMargins(false);
    every->SetPen(window.dataSet()->GetPen());
    window.dataSet()->SetVisible(false);
    window.plot()->AddLayer(every, false);
    const wxImage theirs = spmc_test::renderPlot(window.plot(), width, height, /*antialias=*/false);
    window.plot()->DelLayer(every, true, false);
    window.dataSet()->SetVisible(true);
    ASSERT_EQ(dotsOnly.GetSize(), theirs.GetSize());
    size_t differing = 0;
    for (int yy = 0; yy < theirs.GetHeight(); ++yy)
        for (int xx = left + 5; xx < theirs.GetWidth(); ++xx)
            if (dotsOnly.GetRed(xx, yy) != theirs.GetRed(xx, yy) || dotsOnly.GetGreen(xx, yy) != theirs.GetGreen(xx, yy) ||
                dotsOnly.GetBlue(xx, yy) != theirs.GetBlue(xx, yy))
                ++differing;
    EXPECT_EQ(differing, 0u);
}

// After Fit, at each step of both axis cycles, at a large and a small size:
// every dot is whole, no label is cut at the picture's edge (a label's dark
// pixels would touch it), no label lies in the area of the dots, and on each
// axis the label of the largest tick up to the data's largest value shows.
TEST_F(SpmcWindow, FitLeavesRoomForWholeDotsAndLabels) {
    spmc_test::ScratchDir dir;
    const std::string path = spmc_test::engineRun(dir, 60, 3);
    MirsaDia1Frame* f = open(path);
    const SpmcWindowProbe window(f);
    colourAxes(window.plot());
    const spmc::ResultTables& t = window.dataSet()->tables();
    for (int axis : {ID_ALIGN_X_AXIS_DIAGR1, ID_ALIGN_Y_AXIS_DIAGR1}) {
        for (int step = 0; step < 5; ++step) {
            for (wxSize size : {wxSize(810, 594), wxSize(420, 300)}) {
                SCOPED_TRACE(testing::Message() << (axis == ID_ALIGN_X_AXIS_DIAGR1 ? "X" : "Y") << " step "
                                                << window.axisStep(axis == ID_ALIGN_X_AXIS_DIAGR1 ? 0 : 1) << " at "
                                                << size.x << " x " << size.y);
                const wxImage image = spmc_test::renderPlot(window.plot(), size.x, size.y);
                const std::vector<wxPoint> pixels = spmc_test::pixelsOf(window.plot(), size.x, size.y, t);
                size_t cut = 0;
                for (wxPoint p : pixels)
                    for (wxPoint d : {wxPoint(0, 0), wxPoint(-3, 0), wxPoint(3, 0), wxPoint(0, -3), wxPoint(0, 3)})
                        if (!spmc_test::isRed(image, p + d)) ++cut;
                EXPECT_EQ(cut, 0u);
                size_t onEdge = 0;
                for (int x = 0; x < size.x; ++x) onEdge += isDark(image, x, 0) + isDark(image, x, size.y - 1);
                for (int y = 0; y < size.y; ++y) onEdge += isDark(image, 0, y) + isDark(image, size.x - 1, y);
                EXPECT_EQ(onEdge, 0u);
                const wxRect area = dotArea(pixels);
                size_t overDots = 0;
                for (int y = area.y; y <= area.GetBottom(); ++y)
                    for (int x = area.x; x <= area.GetRight(); ++x) overDots += isDark(image, x, y);
                EXPECT_EQ(overDots, 0u);
                for (bool horizontal : {true, false}) {
                    const double largest = horizontal ? t.maxT() : t.maxSize();
                    const std::vector<TickLabel> ticks = tickLabels(window.plot(), horizontal, size.x, size.y);
                    const TickLabel* top = nullptr;
                    for (const TickLabel& tick : ticks)
                        if (tick.value <= largest && (!top || tick.value > top->value)) top = &tick;
                    ASSERT_NE(top, nullptr);
                    EXPECT_GT(labelInk(image, horizontal, lineOf(image, horizontal), *top), 3u)
                        << (horizontal ? "X" : "Y") << " label " << top->text;
                }
            }
            workbench_test::chooseMenu(f, axis);
        }
    }
}

// The name "Cluster size" at every step of the Y cycle: its pixels (where the
// plot with the name differs from the plot without) lie neither in the dots'
// area nor in the coordinates box.
TEST_F(SpmcWindow, YAxisNameKeepsOffTheDotsAndTheInfoBox) {
    spmc_test::ScratchDir dir;
    MirsaDia1Frame* f = open(spmc_test::engineRun(dir, 60, 3));
    const SpmcWindowProbe window(f);
    const spmc::ResultTables& t = window.dataSet()->tables();
    window.infoBox()->SetVisible(true);
    mpLayer* y = window.plot()->GetLayer(1);
    const wxSize size = window.plot()->GetClientSize();
    for (int step = 0; step < 5; ++step) {
        workbench_test::chooseMenu(f, ID_ALIGN_Y_AXIS_DIAGR1);
        SCOPED_TRACE(testing::Message() << "Y step " << window.axisStep(1));
        // The fitted ranges, held, with the name and without (fitting would
        // make room for none).
        window.plot()->ShowRanges(window.plot()->VisibleX(), window.plot()->VisibleY());
        const wxImage named = spmc_test::renderPlot(window.plot(), size.x, size.y);
        const wxRect box = window.infoBox()->GetRectangle();
        y->SetName("");
        const wxImage unnamed = spmc_test::renderPlot(window.plot(), size.x, size.y);
        y->SetName("Cluster size");
        window.plot()->Fit();
        const wxRect area = dotArea(spmc_test::pixelsOf(window.plot(), size.x, size.y, t));
        size_t nameDots = 0, overDots = 0, overBox = 0;
        for (int yy = 0; yy < size.y; ++yy)
            for (int xx = 0; xx < size.x; ++xx) {
                const bool same =
                    named.GetRed(xx, yy) == unnamed.GetRed(xx, yy) && named.GetGreen(xx, yy) == unnamed.GetGreen(xx, yy);
                if (same) continue;
                ++nameDots;
                overDots += area.Contains(xx, yy);
                overBox += box.Contains(xx, yy);
            }
        EXPECT_GT(nameDots, 100u);
        EXPECT_EQ(overDots, 0u);
        EXPECT_EQ(overBox, 0u);
    }
}

// At 5000 points every tick of the Y axis that has a tick mark of its own
// shows its number beside it.
TEST_F(SpmcWindow, EveryMajorTickShowsItsNumber) {
    spmc_test::ScratchDir dir;
    MirsaDia1Frame* f = open(largeExperiment(dir));
    const SpmcWindowProbe window(f);
    for (wxSize size : {wxSize(810, 594), wxSize(570, 269)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        const wxImage image = spmc_test::renderPlot(window.plot(), size.x, size.y);
        const int axis = window.plot()->GetMarginLeft();
        int ticks = 0;
        for (int y = 0; y < size.y - window.plot()->GetMarginBottom(); ++y) {
            // A major tick reaches four pixels left of the line, a minor one two.
            if (image.GetRed(axis - 4, y) == 255 || image.GetRed(axis - 3, y) == 255) continue;
            ++ticks;
            size_t dark = 0;
            for (int yy = std::max(0, y - 4); yy <= y + 4; ++yy)
                for (int x = axis - 60; x < axis - 5; ++x) dark += isDark(image, x, yy);
            EXPECT_GT(dark, 5u) << "no number at the tick in row " << y;
        }
        EXPECT_GE(ticks, 4);
    }
}

// An axis line runs over the plot area only, and no label lies on the other
// axis's line: in a fitted plot of one temperature, in zoomed views whose
// edge ticks fall at the plot area's corners, and with the X axis at size 0.
// The pixels of a line, from a rendering with the axes in colours, show
// none of the other axis's labels in a rendering without that line (its pen
// clear); its labels are still drawn beside their ticks.
TEST_F(SpmcWindow, LabelsKeepOffTheOtherAxisLine) {
    spmc_test::ScratchDir dir;
    const std::string one = dir.path("one.txt");
    spmc_test::writeFile(one, spmc_test::experiment({"0.054054 37", "0.054054 12", "0.054054 5", "0.054054 1"},
                                                    {"1 ", "1 ", "1 ", "1 "}));
    const std::string large = largeExperiment(dir);
    struct View {
        const char* name;
        const std::string& path;
        std::function<void(MirsaDia1Frame*)> act;
        std::vector<std::string> shownX, shownY;  // labels that must show
    };
    const View views[] = {
        {"one temperature, fitted", one, [](MirsaDia1Frame*) {}, {"0.050", "0.054"}, {"0", "36"}},
        {"zoomed, ticks at both lower corners", large,
         [](MirsaDia1Frame* f) { SpmcWindowProbe(f).plot()->ShowRanges({0.04995, 0.0721}, {1499.8, 1530}); }, {}, {}},
        {"zoomed deeply", large,
         [](MirsaDia1Frame* f) { SpmcWindowProbe(f).plot()->ShowRanges({0.07158555, 0.07159555}, {1498.9, 1502.5}); }, {}, {}},
        {"X axis at size 0", large,
         [](MirsaDia1Frame* f) {
             workbench_test::chooseMenu(f, ID_ALIGN_X_AXIS_DIAGR1);
             workbench_test::chooseMenu(f, ID_ALIGN_X_AXIS_DIAGR1);
         },
         {},
         {"0"}},
    };
    for (const View& v : views) {
        MirsaDia1Frame* f = open(v.path);
        const SpmcWindowProbe window(f);
        colourAxes(window.plot());
        v.act(f);
        for (wxSize size : {wxSize(766, 569), wxSize(598, 528)}) {
            SCOPED_TRACE(testing::Message() << v.name << " at " << size.x << " x " << size.y);
            const wxImage image = spmc_test::renderPlot(window.plot(), size.x, size.y);
            for (bool horizontal : {true, false}) {
                // The line of one axis, the labels of the other.
                const AxisLine line = lineOf(image, horizontal);
                ASSERT_GE(line.across, 0);
                mpLayer* axis = window.plot()->GetLayer(horizontal ? 0 : 1);
                const wxPen pen = axis->GetPen();
                axis->SetPen(*wxTRANSPARENT_PEN);
                const wxImage unlined = spmc_test::renderPlot(window.plot(), size.x, size.y);
                axis->SetPen(pen);
                size_t onLine = 0;
                for (int a = line.from; a <= line.to; ++a)
                    onLine += horizontal ? isDark(unlined, a, line.across) : isDark(unlined, line.across, a);
                EXPECT_EQ(onLine, 0u) << (horizontal ? "labels on the X axis's line at row "
                                                     : "labels on the Y axis's line at column ")
                                      << line.across << ", from " << line.from << " to " << line.to;

                const std::vector<TickLabel> ticks = tickLabels(window.plot(), !horizontal, size.x, size.y);
                const AxisLine own = lineOf(image, !horizontal);
                const std::vector<std::string>& shown = horizontal ? v.shownY : v.shownX;
                size_t drawn = 0;
                for (const TickLabel& tick : ticks) {
                    const bool shows = labelInk(image, !horizontal, own, tick) > 3;
                    drawn += shows;
                    if (std::find(shown.begin(), shown.end(), tick.text) != shown.end()) {
                        EXPECT_TRUE(shows) << tick.text;
                    }
                }
                EXPECT_GE(drawn, std::max<size_t>(ticks.size(), 3) - 2) << drawn << " of " << ticks.size();
            }
        }
        f->Destroy();
        spmc_test::deletePending();
        m_frames.pop_back();
    }
}

TEST_F(SpmcWindow, TwoWindowsPlotTheirOwnFiles) {
    const std::string other = dir.path("other.txt");
    spmc_test::writeFile(other, spmc_test::experiment({"0.7 2"}, {"1 ", "1 "}));
    const SpmcWindowProbe a(open(fixture("worked.txt")));
    const SpmcWindowProbe b(open(other));
    EXPECT_EQ(a.dataSet()->tables().sizeLineCount(), 8u);
    EXPECT_EQ(b.dataSet()->tables().plotTemperatures(), (std::vector<double>{0.7}));
    EXPECT_EQ(a.temperatureBox()->GetCount(), 3u);
    EXPECT_EQ(b.tmax()->GetLabel(), "T max = 0.700000");
}

// The list box's lines after a choice.
std::vector<wxString> summaryOf(MirsaDia1Frame* f) {
    const wxArrayString lines = SpmcWindowProbe(f).summary()->GetStrings();
    return std::vector<wxString>(lines.begin(), lines.end());
}

wxString firstSummaryLine(MirsaDia1Frame* f) {
    const wxListBox* list = SpmcWindowProbe(f).summary();
    return list->IsEmpty() ? wxString() : list->GetString(0);
}

// The box by keyboard as a user types on it (X key events): the arrow and
// page keys step through the items as in GTK's combo box, each step shows
// its summary and is the selection assistive software reads; typing drops
// the choice.
TEST_F(SpmcWindow, KeysInTheBoxStepThroughTheItems) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    TemperatureBox* box = SpmcWindowProbe(f).temperatureBox();
    workbench_test::settle();
    wxUIActionSimulator user;
    // The pointer rests on the box (without a window manager the keys go to
    // the window under it), which has the focus.
    user.MouseMove(box->GetTextCtrl()->GetScreenRect().GetPosition() + wxPoint(5, 5));
    box->GetTextCtrl()->SetFocus();
    workbench_test::settle();
    struct Step {
        int key;
        int selection;
        const char* text;
    };
    const Step steps[] = {{WXK_DOWN, 0, "0.100000"},     {WXK_DOWN, 1, "0.200000"}, {WXK_DOWN, 2, "0.300000"},
                          {WXK_DOWN, 2, "0.300000"},     {WXK_UP, 1, "0.200000"},   {WXK_PAGEUP, 0, "0.100000"},
                          {WXK_UP, 0, "0.100000"},       {WXK_PAGEDOWN, 2, "0.300000"}};
    const spmc_test::AtkNode items = spmc_test::AtkNode::ofWidget(box->GetHandle()).childOfRole("list");
    for (const Step& step : steps) {
        user.Char(step.key);
        workbench_test::settle();
        EXPECT_EQ(box->GetSelection(), step.selection) << step.text;
        EXPECT_EQ(box->GetValue(), step.text);
        EXPECT_EQ(firstSummaryLine(f), wxString("At temperature = ") + step.text + " there are");
        EXPECT_EQ(items.selectedNames(), std::vector<std::string>{step.text});
    }
    user.Text("5");
    workbench_test::settle();
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(items.selectedNames().empty());
    EXPECT_FALSE(box->IsPopupShown());
    // From no choice, Up goes to the last item.
    user.Char(WXK_UP);
    workbench_test::settle();
    EXPECT_EQ(box->GetSelection(), 2);
    // Alt+Down opens the list on the chosen row; Up and Enter choose there.
    user.Char(WXK_DOWN, wxMOD_ALT);
    workbench_test::settle();
    ASSERT_TRUE(box->IsPopupShown());
    EXPECT_EQ(box->list()->selectedRow(), 2);
    user.Char(WXK_UP);
    user.Char(WXK_RETURN);
    workbench_test::settle();
    EXPECT_FALSE(box->IsPopupShown());
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(box->GetValue(), "0.200000");
    EXPECT_EQ(summaryOf(f), (std::vector<wxString>{"At temperature = 0.200000 there are", "1 cluster(s) with size 4",
                                                   "2 cluster(s) with size 2"}));
    // Escape closes the list and keeps the choice.
    user.Char(WXK_DOWN, wxMOD_ALT);
    workbench_test::settle();
    ASSERT_TRUE(box->IsPopupShown());
    user.Char(WXK_DOWN);
    user.Char(WXK_ESCAPE);
    workbench_test::settle();
    EXPECT_FALSE(box->IsPopupShown());
    EXPECT_EQ(box->GetSelection(), 1);
}

// The list by mouse: a click on the button opens it, a click on a row
// chooses that row; its items are table cells of their texts for ATK.
TEST_F(SpmcWindow, ClickOnARowChooses_AndTheListReadsThroughAtk) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    TemperatureBox* box = SpmcWindowProbe(f).temperatureBox();
    workbench_test::settle();
    wxUIActionSimulator user;
    const wxRect button = box->GetButton() ? box->GetButton()->GetScreenRect() : box->GetScreenRect();
    user.MouseMove(wxPoint(button.GetRight() - 4, button.y + button.height / 2));
    user.MouseClick();
    workbench_test::settle();
    ASSERT_TRUE(box->IsPopupShown());
    TemperatureList* list = box->list();
    ASSERT_NE(list, nullptr);

    const spmc_test::AtkNode table = spmc_test::AtkNode::ofWidget(list->GtkGetTreeView());
    EXPECT_EQ(table.role(), "table");
    EXPECT_EQ(table.childNames("table cell"), (std::vector<std::string>{"0.100000", "0.200000", "0.300000"}));

    const wxRect row = list->GetItemRect(list->GetModel() ? static_cast<wxDataViewVirtualListModel*>(list->GetModel())->GetItem(2)
                                                          : wxDataViewItem());
    ASSERT_FALSE(row.IsEmpty());
    user.MouseMove(list->ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
    user.MouseClick();
    workbench_test::settle();
    EXPECT_FALSE(box->IsPopupShown());
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(box->GetValue(), "0.300000");
    EXPECT_EQ(firstSummaryLine(f), "At temperature = 0.300000 there are");
}

// Every way of choosing, as the user takes it (X events): the box first has
// 0.100000 by the keys, then each way takes another temperature, or names
// none. At once the list box shows the summary of the temperature the box
// reads, and Evaluate writes that temperature's block; a text that reads as
// no item chooses nothing, keeps the summary and is refused at Evaluate.
TEST_F(SpmcWindow, EveryWayOfChoosingShowsAndEvaluatesTheTemperatureTheBoxReads) {
    const std::string path = fixture("worked.txt");
    const std::string evaluation = dir.path("worked_evaluate.txt");
    workbench_test::OpenerStub opener;
    size_t opened = 0;
    wxUIActionSimulator user;
    auto clickAt = [&user](wxPoint screen) {
        user.MouseMove(screen);
        user.MouseClick();
        workbench_test::settle();
    };
    auto type = [&user](TemperatureBox* box, const char* text, bool enter) {
        box->GetTextCtrl()->SelectAll();
        user.Text(text);
        if (enter) user.Char(WXK_RETURN);
        workbench_test::settle();
    };
    struct Way {
        const char* name;
        std::function<void(TemperatureBox*)> choose;
        int item;          // the item chosen, or wxNOT_FOUND
        const char* text;  // its text
        bool shownAtOnce;  // its summary before Evaluate (typing alone chooses nothing yet)
    };
    const Way ways[] = {
        {"keys", [&](TemperatureBox*) { user.Char(WXK_DOWN); workbench_test::settle(); }, 1, "0.200000", true},
        {"mouse",
         [&](TemperatureBox* box) {
             const wxRect button = box->GetButton() ? box->GetButton()->GetScreenRect() : box->GetScreenRect();
             clickAt(wxPoint(button.GetRight() - 4, button.y + button.height / 2));
             ASSERT_TRUE(box->IsPopupShown());
             TemperatureList* list = box->list();
             const wxRect row =
                 list->GetItemRect(static_cast<wxDataViewVirtualListModel*>(list->GetModel())->GetItem(2));
             clickAt(list->ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
         },
         2, "0.300000", true},
        {"typing with Return", [&](TemperatureBox* box) { type(box, "0.300000", true); }, 2, "0.300000", true},
        {"typing the chosen text with Return", [&](TemperatureBox* box) { type(box, "0.100000", true); }, 0,
         "0.100000", true},
        {"typing then Evaluate", [&](TemperatureBox* box) { type(box, "0.200000", false); }, 1, "0.200000", false},
        {"typing no item's text with Return", [&](TemperatureBox* box) { type(box, "0.15", true); }, wxNOT_FOUND,
         "0.15", false},
        {"typing an item's text and more with Return",
         [&](TemperatureBox* box) { type(box, "0.2000000", true); }, wxNOT_FOUND, "0.2000000", false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        spmc_test::writeFile(evaluation, "kept\n");
        MirsaDia1Frame* f = open(path);
        const SpmcWindowProbe window(f);
        TemperatureBox* box = window.temperatureBox();
        workbench_test::settle();
        user.MouseMove(box->GetTextCtrl()->GetScreenRect().GetPosition() + wxPoint(5, 5));
        box->GetTextCtrl()->SetFocus();
        workbench_test::settle();
        user.Char(WXK_DOWN);
        workbench_test::settle();
        ASSERT_EQ(firstSummaryLine(f), "At temperature = 0.100000 there are");

        way.choose(box);
        EXPECT_EQ(box->GetValue(), way.text);
        const wxString shown = way.shownAtOnce ? wxString(way.text) : wxString("0.100000");
        EXPECT_EQ(firstSummaryLine(f), "At temperature = " + shown + " there are");
        EXPECT_EQ(box->GetSelection(), way.shownAtOnce ? way.item : wxNOT_FOUND);

        dialogs::reset();
        const wxRect evaluate = window.evaluateButton()->GetScreenRect();
        clickAt(evaluate.GetPosition() + wxPoint(evaluate.width / 2, evaluate.height / 2));
        if (way.item != wxNOT_FOUND) {
            ++opened;
            EXPECT_TRUE(dialogs::messages().empty());
            EXPECT_EQ(box->GetSelection(), way.item);
            EXPECT_EQ(firstSummaryLine(f), wxString("At temperature = ") + way.text + " there are");
            EXPECT_EQ(spmc_test::readFile(evaluation).rfind(std::string("\nTemperature = ") + way.text + "\n", 0), 0u);
        } else {
            EXPECT_EQ(dialogs::messages(), std::vector<wxString>{"Please choose some temperature"});
            EXPECT_EQ(firstSummaryLine(f), "At temperature = 0.100000 there are");
            EXPECT_EQ(spmc_test::readFile(evaluation), "kept\n");
        }
        f->Destroy();
        spmc_test::deletePending();
    }
    EXPECT_EQ(opener.calls(opened).size(), opened);
}

// For assistive software the box is a combo box named by its label; its
// text holds the choice, and its list the items' texts, also while the list
// is closed. A choice there, by the list's selection or an item's action, is
// the user's: the list closes, the summary follows, Evaluate evaluates it.
TEST_F(SpmcWindow, BoxReadsAsAComboBoxThroughAtk_ItsItemsWhileClosed_AndChoosesThere) {
    workbench_test::OpenerStub opener;
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    TemperatureBox* box = SpmcWindowProbe(f).temperatureBox();
    workbench_test::settle();
    const spmc_test::AtkNode combo = spmc_test::AtkNode::ofWidget(box->GetHandle());
    EXPECT_EQ(combo.role(), "combo box");
    EXPECT_EQ(combo.name(), "Please choose a temperature value");
    const spmc_test::AtkNode text = combo.childOfRole("text");
    const spmc_test::AtkNode items = combo.childOfRole("list");
    ASSERT_TRUE(text);
    ASSERT_TRUE(items);
    EXPECT_EQ(text.text(), "Temperature");
    ASSERT_FALSE(box->IsPopupShown());
    EXPECT_FALSE(items.has("showing"));
    EXPECT_TRUE(items.has("manages-descendants"));  // read as asked for, not walked whole
    EXPECT_EQ(items.childNames("list item"), (std::vector<std::string>{"0.100000", "0.200000", "0.300000"}));
    EXPECT_TRUE(items.selectedNames().empty());

    const spmc_test::AtkSignalCount changes(items, "selection-changed");
    ASSERT_TRUE(items.select(1));
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(text.text(), "0.200000");
    EXPECT_EQ(summaryOf(f), (std::vector<wxString>{"At temperature = 0.200000 there are", "1 cluster(s) with size 4",
                                                   "2 cluster(s) with size 2"}));
    EXPECT_EQ(items.selectedNames(), std::vector<std::string>{"0.200000"});
    EXPECT_TRUE(items.child(1).has("selected"));
    EXPECT_FALSE(items.child(0).has("selected"));
    EXPECT_FALSE(items.select(3));
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(changes.count(), 1);

    const spmc_test::AtkNode last = items.child(2);
    EXPECT_EQ(last.actions(), std::vector<std::string>{"click"});
    ASSERT_TRUE(last.act(0));
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(text.text(), "0.300000");
    EXPECT_EQ(firstSummaryLine(f), "At temperature = 0.300000 there are");
    EXPECT_TRUE(last.has("selected"));
    EXPECT_EQ(changes.count(), 2);
    spmc_test::pressEvaluate(f);
    const std::string evaluation = spmc_test::readFile(dir.path("worked_evaluate.txt"));
    EXPECT_EQ(evaluation.rfind("\nTemperature = 0.300000\nCluster Number = 1;  Cluster Size = 8\n", 0), 0u) << evaluation;
    EXPECT_EQ(opener.calls(1).size(), 1u);

    // With the list open, a choice there closes it.
    box->Popup();
    workbench_test::settle();
    ASSERT_TRUE(box->IsPopupShown());
    EXPECT_TRUE(items.has("showing"));
    ASSERT_TRUE(items.select(0));
    workbench_test::settle();
    EXPECT_FALSE(box->IsPopupShown());
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_EQ(text.text(), "0.100000");
    EXPECT_EQ(firstSummaryLine(f), "At temperature = 0.100000 there are");
    EXPECT_EQ(changes.count(), 3);

    // Typing drops the choice there too.
    box->SetValue("0.35");
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(items.selectedNames().empty());
    EXPECT_FALSE(items.child(0).has("selected"));
    EXPECT_EQ(changes.count(), 4);
}

// The whole window as a screen reader walks it, with the list closed, open,
// after a choice there and after typing: every object answers its role, its
// name, a state set and its children; each object of the temperature box
// names the box's object it lies in and its place there; and the toolkit
// logs no critical line. Under openbox too.
TEST_F(SpmcWindow, WindowReadsWholeThroughAtk_EveryObjectAnswers_NoCriticals) {
    const int count = 62;
    const std::string path = steppedExperiment(dir, "62 temperatures.txt", count, "e-03");
    workbench_test::StderrCapture log;
    MirsaDia1Frame* f = open(path);
    TemperatureBox* box = SpmcWindowProbe(f).temperatureBox();
    workbench_test::settle();
    const spmc_test::AtkNode combo = spmc_test::AtkNode::ofWidget(box->GetHandle());

    // Walks below node; inBox: node lies in the box, whose objects say where they lie.
    size_t objects = 0, items = 0;
    std::function<void(const spmc_test::AtkNode&, bool)> walk = [&](const spmc_test::AtkNode& node, bool inBox) {
        ++objects;
        const std::string role = node.role();
        EXPECT_NE(role, "invalid") << node.name();
        EXPECT_NE(role, "unknown") << node.name();
        EXPECT_TRUE(node.answersStates()) << role << " '" << node.name() << "'";
        items += role == "list item";
        inBox = inBox || node == combo;
        for (int i = 0, n = node.childCount(); i < n; ++i) {
            const spmc_test::AtkNode child = node.child(i);
            ASSERT_TRUE(child) << "child " << i << " of " << n << " of " << role;
            if (inBox) {
                EXPECT_TRUE(child.parent() == node) << child.role() << " '" << child.name() << "'";
                EXPECT_EQ(child.indexInParent(), i) << child.role() << " '" << child.name() << "'";
            }
            walk(child, inBox);
        }
    };
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"closed", [] {}},
        {"open", [&] { box->Popup(); }},
        {"after a choice in the list", [&] { box->Take(5); }},
        {"after typing", [&] { box->SetValue("0.5"); }},
        {"opened and closed", [&] {
             box->Popup();
             workbench_test::settle();
             box->Dismiss();
         }},
    };
    for (const auto& [moment, step] : moments) {
        SCOPED_TRACE(moment);
        step();
        workbench_test::settle();
        objects = items = 0;
        walk(spmc_test::AtkNode::ofWidget(f->GetHandle()), false);
        if (box->IsPopupShown()) walk(spmc_test::AtkNode::ofWidget(box->list()->GtkGetTreeView()), false);
        EXPECT_EQ(items, static_cast<size_t>(count));
        EXPECT_GT(objects, static_cast<size_t>(count + 30));
    }
    f->Destroy();
    spmc_test::deletePending();
    const std::string written = log.text();
    EXPECT_EQ(written.find("-CRITICAL"), std::string::npos) << written;
}

// A run of 50,000 temperatures (inserting them one by one into GTK's box
// took hours): every item is there, the last one by the keyboard and ATK.
TEST_F(SpmcWindow, ManyTemperaturesAreAllItems) {
    spmc_test::ScratchDir dir;
    const int count = 50000;
    MirsaDia1Frame* f = open(steppedExperiment(dir, "many.txt", count, "e-05"));
    const SpmcWindowProbe window(f);
    TemperatureBox* box = window.temperatureBox();
    ASSERT_EQ(box->GetCount(), static_cast<unsigned>(count));
    EXPECT_EQ(box->GetString(count - 1), "0.499990");
    EXPECT_EQ(window.tmax()->GetLabel(), "T max = 0.499990");
    const spmc_test::AtkNode items = spmc_test::AtkNode::ofWidget(box->GetHandle()).childOfRole("list");
    EXPECT_EQ(items.childCount(), count);
    EXPECT_EQ(items.child(count - 1).name(), "0.499990");
    box->Popup();
    workbench_test::settle();
    wxUIActionSimulator user;
    user.Char(WXK_END);
    user.Char(WXK_RETURN);
    workbench_test::settle();
    EXPECT_EQ(box->GetSelection(), count - 1);
    EXPECT_EQ(summaryOf(f), (std::vector<wxString>{"At temperature = 0.499990 there are", "1 cluster(s) with size 2"}));
    EXPECT_EQ(spmc_test::AtkNode::ofWidget(box->list()->GtkGetTreeView()).childCount(),
              count + 1);  // and the column's header
}

// A temperature text of hundreds of digits shows cut to a run's width; the
// window stays narrower than a small screen, and the summary and the
// evaluation keep the whole text.
TEST_F(SpmcWindow, LongTemperatureTextsShowCut_TheWholeTextStaysTheKey) {
    spmc_test::ScratchDir dir;
    const std::string path = dir.path("huge.txt");
    spmc_test::writeFile(path, spmc_test::experiment({"0.5 1", "1e308 1"}, {"1 1 "}));
    MirsaDia1Frame* f = open(path);
    const SpmcWindowProbe window(f);
    TemperatureBox* box = window.temperatureBox();
    const std::string whole = window.dataSet()->tables().temperatureText(1);
    ASSERT_EQ(whole.size(), 316u);
    ASSERT_EQ(box->GetCount(), 2u);
    EXPECT_EQ(box->GetString(1), wxString::FromUTF8(whole.substr(0, 11) + "\u2026"));
    EXPECT_EQ(spmc_test::AtkNode::ofWidget(box->GetHandle()).childOfRole("list").child(1).name(),
              whole.substr(0, 11) + "\u2026");
    EXPECT_LE(box->GetSize().x, box->GetSizeFromTextSize(box->GetTextExtent(wxString('0', 16)).x).x);
    EXPECT_LE(f->GetMinSize().x, 800);
    spmc_test::chooseTemperature(f, 1);
    EXPECT_EQ(firstSummaryLine(f), wxString("At temperature = ") + whole + " there are");
}

// Picks a filter in the next file dialog, before the dialog script answers it.
class FilterPick : public wxModalDialogHook {
public:
    explicit FilterPick(int index) : m_index(index) { Register(); }
    ~FilterPick() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) file->SetFilterIndex(m_index);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    int m_index;
};

TEST_F(SpmcWindow, ScreenshotTypeFollowsTheExtension_500By500) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    f->SetSize(1300, 900);
    struct Case {
        const char* name;
        std::string magic;
        int filter;
    };
    const Case cases[] = {{"plot.JPG", "\xff\xd8\xff", 0},  {"plot.jpeg", "\xff\xd8\xff", 0},
                          {"plot.Png", "\x89PNG", 0},      {"plot", "BM", 0},
                          {"plot.gif", "BM", 0},           {"plot.bmp", "BM", 2}};
    for (const Case& c : cases) {
        dialogs::reset();
        dialogs::answerFile(wxPath(dir.path(c.name)));
        {
            FilterPick pick(c.filter);
            workbench_test::chooseMenu(f, ID_SAVE_SCREENSHOT_DIAGR1);
        }
        ASSERT_EQ(dialogs::shown().size(), 1u);
        const dialogs::Shown& d = dialogs::shown()[0];
        EXPECT_EQ(d.caption, "Save a screenshot");
        EXPECT_EQ(d.wildcard, "BMP image (*.bmp) | *.bmp|JPEG image (*.jpg) | *.jpeg;*.jpg|PNG image (*.png) | *.png");
        EXPECT_EQ(d.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE);
        EXPECT_EQ(d.directory, "");
        EXPECT_EQ(d.filename, "");
        const std::string bytes = spmc_test::readFile(dir.path(c.name));
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxPath(dir.path(c.name)))) << c.name;
        EXPECT_EQ(image.GetSize(), wxSize(500, 500)) << c.name;
    }
    // A cancelled dialog writes nothing.
    dialogs::reset();
    dialogs::answerFileCancel();
    workbench_test::chooseMenu(f, ID_SAVE_SCREENSHOT_DIAGR1);
    EXPECT_EQ(dialogs::shown().size(), 1u);
}

// A screenshot is written whole, as every file of the program: a FIFO is
// refused at once (writing into it would wait for a reader), and a write that
// a full disk cuts short keeps the earlier picture; each says why in one box.
TEST_F(SpmcWindow, ScreenshotIsWrittenWholeOrNotAtAll) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const std::string fifo = dir.path("plot.png"), earlier = dir.path("earlier.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    spmc_test::writeFile(earlier, "an earlier picture");
    struct Case {
        std::string path;
        rlim_t sizeLimit;
        std::string reason;
    };
    const Case cases[] = {{fifo, RLIM_INFINITY, "not a regular file"}, {earlier, 100, std::strerror(EFBIG)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const file_faults::Snapshot before = file_faults::snapshot(c.path);
        dialogs::reset();
        dialogs::answerFile(wxPath(c.path));
        {
            file_faults::FileSizeLimit limit(c.sizeLimit);
            workbench_test::chooseMenu(f, ID_SAVE_SCREENSHOT_DIAGR1);
        }
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{"The screenshot could not be saved as \"" +
                                                             wxPath(c.path) + "\" (" + c.reason + ")."});
        EXPECT_EQ(file_faults::snapshot(c.path), before);
    }
    EXPECT_EQ(file_faults::entries(dir.folder()), (std::set<std::string>{"worked.txt", "plot.png", "earlier.png"}));
}

// The mouse as the user moves it over the plot.
void mouse(wxWindow* plot, wxEventType type, wxPoint at, bool left, bool right, bool control = false, int wheel = 0) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = left;
    event.m_rightDown = right;
    event.m_controlDown = control;
    event.m_wheelRotation = wheel;
    event.m_wheelDelta = 120;
    event.SetEventObject(plot);
    plot->ProcessWindowEvent(event);
}

void dragLeft(wxWindow* plot, wxPoint from, wxPoint to) {
    mouse(plot, wxEVT_LEFT_DOWN, from, true, false);
    mouse(plot, wxEVT_MOTION, to, true, false);
    mouse(plot, wxEVT_LEFT_UP, to, false, false);
}

void dragRight(wxWindow* plot, wxPoint from, wxPoint to) {
    mouse(plot, wxEVT_RIGHT_DOWN, from, false, true);
    mouse(plot, wxEVT_MOTION, to, false, true);
}

// After zooming and panning, by menu and mouse, a screenshot shows the ranges
// of the screen: its dots stand where the screen's ranges put them in a
// 500 x 500 picture, and saving it leaves the screen's view as it was.
TEST_F(SpmcWindow, ScreenshotShowsTheScreensRanges) {
    spmc_test::ScratchDir dir;
    MirsaDia1Frame* f = open(spmc_test::engineRun(dir, 60, 3));
    const SpmcWindowProbe window(f);
    const spmc::ResultTables& t = window.dataSet()->tables();
    mpWindow* plot = window.plot();
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // A fitted view is fitted to the picture: every dot shows where the
    // fitted 500 x 500 plot puts it.
    dialogs::answerFile(wxPath(dir.path("fitted.png")));
    workbench_test::chooseMenu(f, ID_SAVE_SCREENSHOT_DIAGR1);
    wxImage fitted;
    ASSERT_TRUE(fitted.LoadFile(wxPath(dir.path("fitted.png"))));
    for (wxPoint p : spmc_test::pixelsOf(window.plot(), 500, 500, t))
        EXPECT_TRUE(spmc_test::isRed(fitted, p)) << p.x << "," << p.y;
    const Case cases[] = {
        {"zoomed in from the menu", [&] { workbench_test::chooseMenu(f, mpID_ZOOM_IN); }},
        {"zoomed in with the wheel at a point",
         [&] { mouse(plot, wxEVT_MOUSEWHEEL, wxPoint(300, 200), false, false, true, 120); }},
        {"a rectangle dragged", [&] { dragLeft(plot, wxPoint(120, 20), wxPoint(520, 500)); }},
        {"panned", [&] { dragRight(plot, wxPoint(400, 300), wxPoint(330, 360)); }},
        {"zoomed out", [&] { workbench_test::chooseMenu(f, mpID_ZOOM_OUT); }},
        {"zoomed in twice and panned",
         [&] {
             workbench_test::chooseMenu(f, mpID_ZOOM_IN);
             mouse(plot, wxEVT_MOUSEWHEEL, wxPoint(250, 400), false, false, true, 120);
             dragRight(plot, wxPoint(400, 300), wxPoint(420, 250));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workbench_test::chooseMenu(f, mpID_FIT);
        c.act();
        const int width = plot->GetScrX(), height = plot->GetScrY();
        const int ml = plot->GetMarginLeft(), mr = plot->GetMarginRight();
        const int mt = plot->GetMarginTop(), mb = plot->GetMarginBottom();
        const double x0 = plot->p2x(ml), x1 = plot->p2x(width - mr);
        const double y0 = plot->p2y(height - mb), y1 = plot->p2y(mt);
        dialogs::reset();
        dialogs::answerFile(wxPath(dir.path("view.png")));
        workbench_test::chooseMenu(f, ID_SAVE_SCREENSHOT_DIAGR1);
        EXPECT_DOUBLE_EQ(plot->p2x(ml), x0);
        EXPECT_DOUBLE_EQ(plot->p2y(mt), y1);
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxPath(dir.path("view.png"))));
        ASSERT_EQ(shot.GetSize(), wxSize(500, 500));
        size_t shown = 0;
        const std::vector<double> plotT = t.plotTemperatures(), plotSize = t.plotSizes();
        for (size_t i = 0; i < plotT.size(); ++i) {
            const double px = ml + (plotT[i] - x0) / (x1 - x0) * (500 - ml - mr);
            const double py = mt + (y1 - plotSize[i]) / (y1 - y0) * (500 - mt - mb);
            if (px < ml + 4 || px > 500 - mr - 4 || py < mt + 4 || py > 500 - mb - 4) continue;
            ++shown;
            EXPECT_TRUE(spmc_test::isRed(shot, wxPoint(std::lround(px), std::lround(py))))
                << "point " << i << " at " << px << "," << py;
        }
        EXPECT_GT(shown, 5u);
    }
}

// Degenerate and extreme experiments: the fitted axes span the data with a
// little room (a single temperature gets a small interval around it), the
// plot draws without any undefined conversion, and the dots show.
TEST_F(SpmcWindow, DegenerateExperimentsGiveSaneAxes) {
    struct Case {
        const char* name;
        std::vector<std::string> sizeLines;
        plotview::Range x, y;  // what the view spans, room aside
        bool dotsShow;
    };
    const Case cases[] = {
        {"no temperatures", {}, {0, 1}, {0, 1}, false},
        {"one temperature at 0", {"0 5", "0 3"}, {-0.005, 0.005}, {0, 5}, true},
        {"one temperature", {"0.5 5"}, {0.475, 0.525}, {0, 5}, true},
        {"all clusters of one size", {"0.1 4", "0.2 4", "0.3 4"}, {0, 0.3}, {0, 4}, true},
        {"sizes all 0", {"0.1 0", "0.2 0"}, {0, 0.2}, {0, 1}, true},
        {"a temperature of 1e308", {"1e308 2", "0 3"}, {0, 1e308}, {0, 3}, true},
        {"a temperature of 5e-324", {"5e-324 5"}, {-0.005, 0.005}, {0, 5}, true},
        {"a size of 1e300", {"0.1 2", "0.2 1e300"}, {0, 0.2}, {0, 1e300}, true},
    };
    spmc_test::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string labels;
        std::set<std::string> temperatures;
        for (const std::string& line : c.sizeLines) temperatures.insert(line.substr(0, line.find(' ')));
        for (size_t i = 0; i < temperatures.size(); ++i) labels += "1 ";
        const std::string path = dir.path("degenerate.txt");
        spmc_test::writeFile(path, spmc_test::experiment(c.sizeLines, {labels}));
        MirsaDia1Frame* f = open(path);
        const SpmcWindowProbe window(f);
        ASSERT_EQ(window.dataSet()->tables().sizeLineCount(), c.sizeLines.size());
        expectRange(window.plot()->VisibleX(), c.x, 0.2);
        expectRange(window.plot()->VisibleY(), c.y, 0.2);
        const wxSize size = window.plot()->GetClientSize();
        const wxImage image = spmc_test::renderPlot(window.plot(), size.x, size.y);
        const spmc::ResultTables& t = window.dataSet()->tables();
        const std::vector<wxPoint> pixels = spmc_test::pixelsOf(window.plot(), size.x, size.y, t);
        for (size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(spmc_test::isRed(image, pixels[i]), c.dotsShow) << "point " << i;
        f->Destroy();
        spmc_test::deletePending();
        m_frames.pop_back();
    }
}

// A drag of almost no height or width zooms to the finest span about it;
// zooming and panning without end keep the view within sane bounds.
TEST_F(SpmcWindow, ZoomAndPanStopAtSaneBounds) {
    spmc_test::ScratchDir dir;
    MirsaDia1Frame* f = open(spmc_test::engineRun(dir, 60, 3));
    SpmcPlotWindow* plot = SpmcWindowProbe(f).plot();
    const plotview::Range fittedY = plot->VisibleY();
    dragLeft(plot, wxPoint(200, 150), wxPoint(500, 151));
    EXPECT_NEAR(plot->VisibleY().max - plot->VisibleY().min, SpmcPlotWindow::FINEST_SIZE_SPAN, 1e-9);
    EXPECT_GT(plot->VisibleY().min, fittedY.min);
    EXPECT_LT(plot->VisibleY().max, fittedY.max);
    workbench_test::chooseMenu(f, mpID_FIT);
    dragLeft(plot, wxPoint(300, 100), wxPoint(300, 400));
    EXPECT_NEAR(plot->VisibleX().max - plot->VisibleX().min, SpmcPlotWindow::FINEST_TEMPERATURE_SPAN, 1e-12);
    EXPECT_DOUBLE_EQ(plot->GetDesiredXmin(), plot->VisibleX().min);

    workbench_test::chooseMenu(f, mpID_FIT);
    const plotview::Range fittedX = plot->VisibleX();
    for (int i = 0; i < 200; ++i) workbench_test::chooseMenu(f, mpID_ZOOM_IN);
    EXPECT_GE(plot->VisibleX().max - plot->VisibleX().min, SpmcPlotWindow::FINEST_TEMPERATURE_SPAN * 0.999);
    for (int i = 0; i < 400; ++i) workbench_test::chooseMenu(f, mpID_ZOOM_OUT);
    EXPECT_LE(plot->VisibleX().max - plot->VisibleX().min, 1001 * (fittedX.max - fittedX.min));
    workbench_test::chooseMenu(f, mpID_FIT);
    for (int i = 0; i < 300; ++i) mouse(plot, wxEVT_MOUSEWHEEL, wxPoint(300, 300), false, false, false, 1200);
    const plotview::Range y = plot->VisibleY();
    EXPECT_LE(y.min, fittedY.max + (y.max - y.min));
    const wxSize size = plot->GetClientSize();
    spmc_test::renderPlot(plot, size.x, size.y);
}

TEST_F(SpmcWindow, PreviewOpensCentredPrintPlotFrame) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    workbench_test::chooseMenu(f, ID_PRINT_PREVIEW_DIAGR1);
    wxPreviewFrame* preview = preview_test::previewOf(f);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Print Plot");
    // Widened to its control bar's minimal width.
    EXPECT_EQ(preview->GetSize(), wxSize(std::max(600, preview->GetMinSize().x), 650));
    // Centred on the window it was opened from.
    const wxRect parent = f->GetScreenRect();
    const wxRect frame = preview->GetScreenRect();
    EXPECT_NEAR(frame.x + frame.width / 2, parent.x + parent.width / 2, 6);
    EXPECT_NEAR(frame.y + frame.height / 2, parent.y + parent.height / 2, 6);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_TRUE(dialogs::messages().empty());
    // The whole landscape page shows in the canvas, which needs no scrolling,
    // at a zoom the frame's list shows.
    workbench_test::settle();
    preview_test::expectWholePage(preview);
    EXPECT_GE(preview->GetControlBar()->GetPrintPreview()->GetZoom(), 30);
    preview->Close(true);
    spmc_test::deletePending();
    EXPECT_EQ(preview_test::previewOf(f), nullptr);
}

// A landscape A4 page at 600 dpi rendered as the preview renders it (scaled
// to the screen): the plot fills the page and its labels and dots keep their
// screen size; wxMathPlot's own printout would shrink them sixfold.
TEST_F(SpmcWindow, PrintedPageLooksLikeTheWindow) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    const SpmcWindowProbe window(f);
    const int printerDpi = 600, screenDpi = 96;
    const wxSize pagePixels(7016, 4961);  // A4 landscape at 600 dpi
    const wxSize shown(pagePixels.x * screenDpi / printerDpi, pagePixels.y * screenDpi / printerDpi);
    wxBitmap bitmap(shown.x, shown.y, 24);
    SpmcPlotPrintout printout(window.plot(), "Plot print");
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(double(screenDpi) / printerDpi, double(screenDpi) / printerDpi);
        printout.SetDC(&dc);
        printout.SetPPIScreen(screenDpi, screenDpi);
        printout.SetPPIPrinter(printerDpi, printerDpi);
        printout.SetPageSizePixels(pagePixels.x, pagePixels.y);
        printout.SetPageSizeMM(297, 210);
        printout.SetPaperRectPixels(wxRect(0, 0, pagePixels.x, pagePixels.y));
        ASSERT_TRUE(printout.HasPage(1));
        EXPECT_FALSE(printout.HasPage(2));
        ASSERT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
    }
    const wxImage page = bitmap.ConvertToImage();
    // Red dot pixels: each of the eight dots about as large as on screen (8 px wide).
    size_t red = 0;
    int minX = page.GetWidth(), maxX = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            if (spmc_test::isRed(page, wxPoint(x, y))) {
                ++red;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(red, 6u * 30u);
    // The points span T from 0 to 0.3: the plot spreads them over most of the page.
    EXPECT_GT(maxX - minX, shown.x / 2);
    // The window's own view is back.
    EXPECT_EQ(window.plot()->GetScrX(), window.plot()->GetClientSize().x);
}

// Where the panel has room, its list box is wider than the design's and
// shows whole a summary line that would not fit there.
TEST_F(SpmcWindow, SummaryLinesShowWholeWhereThePanelHasRoom) {
    const std::string path = dir.path("far.txt");
    spmc_test::writeFile(path, spmc_test::experiment({"1234567.5 1234", "1234567.5 3"}, {"1 "}));
    MirsaDia1Frame* f = open(path);
    f->SetSize(wxDisplay(0u).GetClientArea().GetSize());
    workbench_test::settle();
    spmc_test::chooseTemperature(f, 0);
    workbench_test::settle();
    wxListBox* list = SpmcWindowProbe(f).summary();
    ASSERT_EQ(list->GetCount(), 3u);
    const spmc_test::ListAcross across = spmc_test::listAcross(list);
    ASSERT_GT(across.lines, 230) << "the lines fit the design's list box";
    EXPECT_LE(across.lines, across.shown) << "list box " << list->GetSize().x << " wide";
    for (unsigned i = 0; i < list->GetCount(); ++i)
        EXPECT_GE(across.lines, list->GetTextExtent(list->GetString(i)).x) << list->GetString(i);
}

TEST_F(SpmcWindow, ExitClosesOnlyThisWindow) {
    auto* main = new MyFrame(MRS_APP_TITEL);
    main->Show(true);
    m_frames.push_back(main);
    MirsaDia1Frame* a = open(fixture("worked.txt"));
    MirsaDia1Frame* b = open(fixture("worked.txt"));
    workbench_test::chooseMenu(a, ID_QUIT_DIAGR1);
    spmc_test::deletePending();
    EXPECT_EQ(wxTopLevelWindows.Find(a), nullptr);
    EXPECT_NE(wxTopLevelWindows.Find(b), nullptr);
    EXPECT_NE(wxTopLevelWindows.Find(main), nullptr);
    EXPECT_TRUE(b->IsShown());
}

// The help document names every command of both result windows' menus as
// the menus write it, and the context menu's commands of the plot.
TEST_F(SpmcWindow, HelpNamesEveryMenuCommandOfTheResultWindows) {
    const std::string help = krvtest::readSourceFile("doc/help.txt");
    ASSERT_FALSE(help.empty());
    auto* tree = new MirsaDia2Frame(nullptr, krv::FilePath());
    m_frames.push_back(tree);
    for (wxFrame* frame : {static_cast<wxFrame*>(open(fixture("worked.txt"))), static_cast<wxFrame*>(tree)}) {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t m = 0; m < bar->GetMenuCount(); ++m)
            for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
                if (item->IsSeparator()) continue;
                const std::string label(item->GetItemLabelText().utf8_str());
                EXPECT_NE(help.find("**" + label + "**"), std::string::npos) << label;
            }
    }
    SpmcPlotWindow* plot = SpmcWindowProbe(static_cast<MirsaDia1Frame*>(m_frames.back())).plot();
    for (const wxMenuItem* item : plot->GetPopupMenu()->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        const std::string label(item->GetItemLabelText().utf8_str());
        EXPECT_NE(help.find("\"" + label + "\""), std::string::npos) << label;
    }
}

TEST_F(SpmcWindow, AboutBoxAndDynamicClass) {
    MirsaDia1Frame* f = open(fixture("worked.txt"));
    workbench_test::chooseMenu(f, ID_ABOUT_DIAGR1);
    ASSERT_EQ(dialogs::shown().size(), 1u);
    EXPECT_EQ(dialogs::shown()[0].caption, "Message");
    EXPECT_TRUE(dialogs::shown()[0].message.StartsWith("Clustering Diagram\n"));
    wxObject* made = wxCreateDynamicObject("MirsaDia1Frame");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxFrame)));
    auto* frame = static_cast<MirsaDia1Frame*>(made);
    const krv::FilePath& path = SpmcWindowProbe(frame).experimentPath();
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(path.text(), "");
    EXPECT_EQ(frame->GetHandle(), nullptr);
    delete frame;
}

// Under a window manager, on a screen of 800 x 600 or 1024 x 768 (the CTest
// entries ..._openbox_*), as the process's first frame: the window opens
// inside the work area without a warning from GTK, can be made as small as
// 800 x 600 or smaller, and at its smallest clips none of its controls.
TEST(SmallScreen, WindowFitsTheWorkAreaAndClipsNoControl) {
    const krvtest::ScratchDir dir;
    workbench_test::StderrCapture warnings;
    auto* f = new MirsaDia1Frame(nullptr, krv::FilePath::fromBytes(dir.fixture("spmc/worked.txt")));
    const SpmcWindowProbe window(f);
    f->Show(true);
    const bool shown = workbench_test::waitForFirstShow(f);
    const std::string written = warnings.text();
    ASSERT_TRUE(shown) << "the frame did not appear (with its decorations)";
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(area.Contains(f->GetScreenRect()))
        << "frame at " << f->GetScreenRect().x << "," << f->GetScreenRect().y << " size " << f->GetSize().x << "x"
        << f->GetSize().y << ", work area " << area.width << "x" << area.height;
    EXPECT_LE(f->GetMinSize().x, 800);
    EXPECT_LE(f->GetMinSize().y, 600);
    EXPECT_GE(f->GetClientSize().x, f->GetSizer()->GetMinSize().x);
    EXPECT_GE(f->GetClientSize().y, f->GetSizer()->GetMinSize().y);

    f->SetSize(wxSize(100, 100));
    workbench_test::settle();
    EXPECT_EQ(f->GetSize(), f->GetMinSize());
    EXPECT_NEAR(window.plot()->GetSize().x, 3 * window.panel()->GetSize().x, 4);
    const wxRect panel(window.panel()->GetClientSize());
    for (wxWindow* control : window.panel()->GetChildren()) {
        const wxRect r = control->GetRect();
        EXPECT_TRUE(panel.Contains(r)) << control->GetLabel() << " at " << r.x << "," << r.y << " size " << r.width
                                       << "x" << r.height << ", panel " << panel.width << "x" << panel.height;
        if (auto* text = dynamic_cast<wxStaticText*>(control)) {
            wxClientDC dc(text);
            dc.SetFont(text->GetFont());
            const wxSize needed = dc.GetMultiLineTextExtent(text->GetLabel());
            EXPECT_GE(r.width, needed.x) << text->GetLabel();
            EXPECT_GE(r.height, needed.y) << text->GetLabel();
        }
    }
    EXPECT_GE(window.summary()->GetSize().y, 60);
    f->Destroy();
    spmc_test::deletePending();
}

// At the window's smallest the summary's lines are laid out whole, and where
// one is wider than the list box a scroll bar below the lines, not only one
// that shows under the pointer, scrolls to its end; GTK finds room for the
// bars.
TEST(SmallScreen, SummaryLinesShowWholeOrScroll) {
    const krvtest::ScratchDir dir;
    const std::string path = dir.path("summary.txt");
    spmc_test::writeFile(path, spmc_test::experiment({"0.1 12", "0.143636 1234", "0.143636 988", "0.143636 77",
                                                      "0.143636 3", "0.143636 3", "0.2 5"},
                                                     {"1 1 1 "}));
    auto* f = new MirsaDia1Frame(nullptr, krv::FilePath::fromBytes(path));
    f->Show(true);
    ASSERT_TRUE(workbench_test::waitForFirstShow(f));
    f->SetSize(wxSize(100, 100));
    workbench_test::settle();
    std::string written;
    {
        workbench_test::StderrCapture warnings;
        spmc_test::chooseTemperature(f, 1);
        for (int i = 0; i < 4; ++i) workbench_test::settle();
        written = warnings.text();
    }
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    EXPECT_EQ(f->GetSize(), f->GetMinSize());
    wxListBox* list = SpmcWindowProbe(f).summary();
    ASSERT_EQ(list->GetCount(), 5u);
    EXPECT_EQ(list->GetString(0), "At temperature = 0.143636 there are");
    const spmc_test::ListAcross across = spmc_test::listAcross(list);
    ASSERT_GT(across.lines, across.shown) << "the list box is " << list->GetSize().x << " wide: nothing to scroll";
    EXPECT_TRUE(across.barBelow);
    for (unsigned i = 0; i < list->GetCount(); ++i)
        EXPECT_GE(across.lines, list->GetTextExtent(list->GetString(i)).x) << list->GetString(i);
    f->Destroy();
    spmc_test::deletePending();
}

}  // namespace
