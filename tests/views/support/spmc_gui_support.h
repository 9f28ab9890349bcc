// GUI helpers for the SPMC window tests: menu commands as the user gives
// them, the plot rendered into a bitmap, and where its points land there.
#pragma once

#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>
#include <vector>

class SpmcPlotWindow;
class MirsaDia1Frame;
class wxListBox;
namespace spmc {
class ResultTables;
}

namespace spmc_test {

// The user ticks or unticks a check item of the menu bar; its command follows.
void toggleMenuCheck(wxFrame* frame, int id);
// The user picks item `index` of the window's temperature combo box.
void chooseTemperature(MirsaDia1Frame* frame, int index);
// The user presses "Evaluate".
void pressEvaluate(MirsaDia1Frame* frame);

// The plot drawn as a width x height window shows it.
wxImage renderPlot(SpmcPlotWindow* plot, int width, int height, bool antialias = true);
// Pixel positions of points (x, y) in such a rendering.
std::vector<wxPoint> pixelsOf(SpmcPlotWindow* plot, int width, int height, const std::vector<double>& x,
                              const std::vector<double>& y);
// ... of the plot points of these tables.
std::vector<wxPoint> pixelsOf(SpmcPlotWindow* plot, int width, int height, const spmc::ResultTables& points);

bool isRed(const wxImage& image, wxPoint p);

// How a list box shows its lines across, as GTK lays it out: the width its
// lines take (the widest, with the cells' padding), the width it shows of
// them, and whether a horizontal scroll bar stands below them (rather than
// over them, seen only while the pointer is there).
struct ListAcross {
    int lines = 0;
    int shown = 0;
    bool barBelow = false;
};
ListAcross listAcross(wxListBox* list);

// Deletes windows destroyed so far.
void deletePending();

// An ATK object as assistive software reads it, held while this lives.
class AtkNode {
public:
    // The accessible object of a native widget.
    static AtkNode ofWidget(void* gtkWidget);
    AtkNode() = default;
    AtkNode(const AtkNode& other);
    AtkNode& operator=(AtkNode other);
    ~AtkNode();
    explicit operator bool() const { return m_object != nullptr; }

    std::string role() const;
    std::string name() const;
    // Whether it is in the state of ATK's name `state` ("selected", ...).
    bool has(const std::string& state) const;
    // Whether it answers a state set at all.
    bool answersStates() const;
    AtkNode parent() const;
    int indexInParent() const;
    bool operator==(const AtkNode& other) const { return m_object == other.m_object; }
    // All of its text, when it has one.
    std::string text() const;
    int childCount() const;
    AtkNode child(int i) const;
    // The first child of that role, or none.
    AtkNode childOfRole(const std::string& role) const;
    // The names of its children of that role, in order.
    std::vector<std::string> childNames(const std::string& role) const;
    // As a selection: child i added to it, and the names of those selected.
    bool select(int i) const;
    std::vector<std::string> selectedNames() const;
    // Its actions' names, and action i done.
    std::vector<std::string> actions() const;
    bool act(int i) const;

private:
    explicit AtkNode(void* object) : m_object(object) {}  // takes the reference
    void* m_object = nullptr;
    friend class AtkSignalCount;
};

// How often an ATK object emits a signal without arguments while this lives.
class AtkSignalCount {
public:
    AtkSignalCount(const AtkNode& node, const char* signal);
    ~AtkSignalCount();
    AtkSignalCount(const AtkSignalCount&) = delete;
    AtkSignalCount& operator=(const AtkSignalCount&) = delete;
    int count() const { return m_count; }

private:
    AtkNode m_node;
    unsigned long m_handler = 0;
    int m_count = 0;
};

}  // namespace spmc_test
