/*
 * Drives the result window and its plot in GUI tests and reads back what the user would see. Input
 * helpers set a control's state, then build the command event that control would send and process
 * it on the spot, so handlers run before the helper returns. Plot helpers draw into an off-screen
 * bitmap or map data points to pixels for a given size. The ATK part looks up toolkit
 * accessibility functions by name once into a shared table. AtkNode owns one reference to an
 * accessible object, and AtkSignalCount counts a signal's emissions for as long as it lives.
 */
#include "views/support/spmc_gui_support.h"

#include "MirsaDiagram1.h"
#include "MirsaMakros.h"
#include "spmc_plot.h"
#include "views/support/spmc_window_probe.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <gtk/gtk.h>

#include <wxMathPlot/mathplot.h>

#include <dlfcn.h>
#include <utility>

namespace spmc_test {

// The check is flipped before the event is built, so the event's int carries the new state, as a
// click on the item would.
void toggleMenuCheck(wxFrame* frame, int id) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    item->Check(!item->IsChecked());
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(item->IsChecked() ? 1 : 0);
    frame->ProcessWindowEvent(event);
}

// The selection is set first, so a handler that reads the box sees the chosen index.
void chooseTemperature(MirsaDia1Frame* frame, int index) {
    TemperatureBox* box = SpmcWindowProbe(frame).temperatureBox();
    box->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_COMBO_RESULTS_DIAGR1);
    event.SetEventObject(box);
    event.SetInt(index);
    box->ProcessWindowEvent(event);
}

void pressEvaluate(MirsaDia1Frame* frame) {
    wxButton* button = SpmcWindowProbe(frame).evaluateButton();
    wxCommandEvent event(wxEVT_BUTTON, ID_BUT_EVALUATE_DIAGR1);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// The inner braces end the memory DC before ConvertToImage, so all drawing has reached the bitmap
// by then.
wxImage renderPlot(SpmcPlotWindow* plot, int width, int height, bool antialias) {
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        // Antialiasing can only be turned off through a graphics context; without one, the DC
        // draws as it does by default.
        if (!antialias && dc.GetGraphicsContext()) dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE);
        plot->DrawInto(dc, width, height);
    }
    return bitmap.ConvertToImage();
}

// x and y are paired by index, so y must hold at least x.size() values. Each point is mapped
// inside the WithViewFor callback, using this DC and size.
std::vector<wxPoint> pixelsOf(SpmcPlotWindow* plot, int width, int height, const std::vector<double>& x,
                              const std::vector<double>& y) {
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    std::vector<wxPoint> out;
    plot->WithViewFor(dc, width, height, [&] {
        for (size_t i = 0; i < x.size(); ++i) out.emplace_back(plot->x2p(x[i]), plot->y2p(y[i]));
    });
    return out;
}

std::vector<wxPoint> pixelsOf(SpmcPlotWindow* plot, int width, int height, const spmc::ResultTables& points) {
    return pixelsOf(plot, width, height, points.plotTemperatures(), points.plotSizes());
}

// Points outside the image count as not red. Red must exceed 200, so (255, 30, 30) passes while
// (200, 0, 0) and (255, 60, 0) fail.
bool isRed(const wxImage& image, wxPoint p) {
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) return false;
    return image.GetRed(p.x, p.y) > 200 && image.GetGreen(p.x, p.y) < 60 && image.GetBlue(p.x, p.y) < 60;
}

// The list's native handle is taken as a scrolled window. The horizontal adjustment's upper bound
// is the full content width, and its page size is the visible width. With lines at y 0 and height
// 100, a visible bar more than 1 pixel high at y 100 counts as lying below them.
ListAcross listAcross(wxListBox* list) {
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(list->GetHandle());
    GtkAdjustment* across = gtk_scrolled_window_get_hadjustment(scrolled);
    GtkWidget* bar = gtk_scrolled_window_get_hscrollbar(scrolled);
    GtkAllocation lines{}, below{};
    gtk_widget_get_allocation(gtk_bin_get_child(GTK_BIN(scrolled)), &lines);
    gtk_widget_get_allocation(bar, &below);
    ListAcross out;
    out.lines = static_cast<int>(gtk_adjustment_get_upper(across));
    out.shown = static_cast<int>(gtk_adjustment_get_page_size(across));
    out.barBelow = gtk_widget_get_visible(bar) && gtk_widget_get_child_visible(bar) && below.height > 1 &&
                   below.y >= lines.y + lines.height;
    return out;
}

// Windows queued for deletion are destroyed during idle processing. The extra rounds catch
// deletions queued by an earlier round.
void deletePending() {
    for (int i = 0; i < 3; ++i) wxTheApp->ProcessIdle();
}

namespace {

// ATK comes with the toolkit; its functions are looked up by name, so the
// tests need no GTK or ATK headers.
template <typename Function>
void find(Function& f, const char* name) {
    // RTLD_DEFAULT searches the symbols already loaded in the process. A missing name records a
    // non-fatal failure and leaves the pointer null.
    f = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    if (!f) ADD_FAILURE() << "no " << name << " in the toolkit";
}

// Holds one pointer per looked-up function, with GObject and ATK types passed as void* and GType
// as unsigned long.
struct Atk {
    using Type = unsigned long;
    void* (*widgetAccessible)(void*);
    void* (*ref)(void*);
    void (*unref)(void*);
    void (*free)(void*);
    int (*isA)(void*, Type);
    int (*childCount)(void*);
    void* (*parent)(void*);
    int (*indexInParent)(void*);
    void* (*refChild)(void*, int);
    const char* (*name)(void*);
    int (*role)(void*);
    const char* (*roleName)(int);
    void* (*refStates)(void*);
    int (*stateForName)(const char*);
    int (*stateIn)(void*, int);
    Type (*textType)();
    char* (*text)(void*, int, int);
    Type (*selectionType)();
    int (*addSelection)(void*, int);
    int (*selectionCount)(void*);
    void* (*refSelection)(void*, int);
    Type (*actionType)();
    int (*actionCount)(void*);
    const char* (*actionName)(void*, int);
    int (*doAction)(void*, int);
    unsigned long (*connect)(void*, const char*, void (*)(void*, void*), void*, void*, int);
    void (*disconnect)(void*, unsigned long);

    Atk() {
        find(widgetAccessible, "gtk_widget_get_accessible");
        find(ref, "g_object_ref");
        find(unref, "g_object_unref");
        find(free, "g_free");
        find(isA, "g_type_check_instance_is_a");
        find(childCount, "atk_object_get_n_accessible_children");
        find(parent, "atk_object_get_parent");
        find(indexInParent, "atk_object_get_index_in_parent");
        find(refChild, "atk_object_ref_accessible_child");
        find(name, "atk_object_get_name");
        find(role, "atk_object_get_role");
        find(roleName, "atk_role_get_name");
        find(refStates, "atk_object_ref_state_set");
        find(stateForName, "atk_state_type_for_name");
        find(stateIn, "atk_state_set_contains_state");
        find(textType, "atk_text_get_type");
        find(text, "atk_text_get_text");
        find(selectionType, "atk_selection_get_type");
        find(addSelection, "atk_selection_add_selection");
        find(selectionCount, "atk_selection_get_selection_count");
        find(refSelection, "atk_selection_ref_selection");
        find(actionType, "atk_action_get_type");
        find(actionCount, "atk_action_get_n_actions");
        find(actionName, "atk_action_get_name");
        find(doAction, "atk_action_do_action");
        find(connect, "g_signal_connect_data");
        find(disconnect, "g_signal_handler_disconnect");
    }
    // Gives false for a null object. Otherwise it asks whether the object's type is, or
    // implements, the type that the given getter returns.
    bool is(void* object, Type (*type)()) const { return object && isA(object, type()); }
};

// The table is built on first use and shared by all later calls.
const Atk& atk() {
    static const Atk functions;
    return functions;
}

}  // namespace

// The accessible returned for a widget is not owned by the caller, so a reference is added for the
// node to own.
AtkNode AtkNode::ofWidget(void* gtkWidget) {
    void* object = gtkWidget ? atk().widgetAccessible(gtkWidget) : nullptr;
    return AtkNode(object ? atk().ref(object) : nullptr);
}

// Each copy holds its own reference, which its destructor releases.
AtkNode::AtkNode(const AtkNode& other) : m_object(other.m_object ? atk().ref(other.m_object) : nullptr) {}

// Taking the argument by value lets the old object move into other and be released when other goes
// out of scope; self-assignment works too.
AtkNode& AtkNode::operator=(AtkNode other) {
    std::swap(m_object, other.m_object);
    return *this;
}

AtkNode::~AtkNode() {
    if (m_object) atk().unref(m_object);
}

std::string AtkNode::role() const { return m_object ? atk().roleName(atk().role(m_object)) : ""; }

std::string AtkNode::name() const {
    const char* name = m_object ? atk().name(m_object) : nullptr;
    return name ? name : "";
}

// The state name is turned into a state type, and the state set is released again before
// returning.
bool AtkNode::has(const std::string& state) const {
    void* states = m_object ? atk().refStates(m_object) : nullptr;
    if (!states) return false;
    const bool in = atk().stateIn(states, atk().stateForName(state.c_str()));
    atk().unref(states);
    return in;
}

// True only when the object hands back a state set; the set is released at once.
bool AtkNode::answersStates() const {
    void* states = m_object ? atk().refStates(m_object) : nullptr;
    if (states) atk().unref(states);
    return states != nullptr;
}

// The parent is returned without a reference for the caller, so one is added before wrapping it.
AtkNode AtkNode::parent() const {
    void* parent = m_object ? atk().parent(m_object) : nullptr;
    return AtkNode(parent ? atk().ref(parent) : nullptr);
}

int AtkNode::indexInParent() const { return m_object ? atk().indexInParent(m_object) : -1; }

// Only objects with the text interface answer. Range 0 to -1 asks for the whole text, and the
// returned copy is freed after being copied into the string.
std::string AtkNode::text() const {
    if (!atk().is(m_object, atk().textType)) return "";
    char* text = atk().text(m_object, 0, -1);
    std::string out = text ? text : "";
    atk().free(text);
    return out;
}

int AtkNode::childCount() const { return m_object ? atk().childCount(m_object) : 0; }

// The child comes back with a reference that the new node takes over without adding another.
AtkNode AtkNode::child(int i) const { return AtkNode(m_object ? atk().refChild(m_object, i) : nullptr); }

// Returns the first child of that role, or an empty node when none matches.
AtkNode AtkNode::childOfRole(const std::string& role) const {
    for (int i = 0, n = childCount(); i < n; ++i)
        if (AtkNode c = child(i); c.role() == role) return c;
    return AtkNode();
}

std::vector<std::string> AtkNode::childNames(const std::string& role) const {
    std::vector<std::string> names;
    for (int i = 0, n = childCount(); i < n; ++i)
        if (AtkNode c = child(i); c.role() == role) names.push_back(c.name());
    return names;
}

// Fails without calling anything when the object lacks the selection interface.
bool AtkNode::select(int i) const {
    return atk().is(m_object, atk().selectionType) && atk().addSelection(m_object, i);
}

std::vector<std::string> AtkNode::selectedNames() const {
    std::vector<std::string> names;
    if (!atk().is(m_object, atk().selectionType)) return names;
    // Each selected child comes back referenced; the temporary node releases it once its name is
    // read.
    for (int i = 0, n = atk().selectionCount(m_object); i < n; ++i)
        names.push_back(AtkNode(atk().refSelection(m_object, i)).name());
    return names;
}

std::vector<std::string> AtkNode::actions() const {
    std::vector<std::string> names;
    if (!atk().is(m_object, atk().actionType)) return names;
    for (int i = 0, n = atk().actionCount(m_object); i < n; ++i) {
        const char* name = atk().actionName(m_object, i);
        names.push_back(name ? name : "");
    }
    return names;
}

// Runs the i-th action, and fails when the object has no action interface.
bool AtkNode::act(int i) const { return atk().is(m_object, atk().actionType) && atk().doAction(m_object, i); }

// The node is copied so its object stays alive until the handler is disconnected. The callback
// receives this object as user data and bumps its count. A handler id of 0, from a null node or a
// failed connect, is reported as a failure.
AtkSignalCount::AtkSignalCount(const AtkNode& node, const char* signal) : m_node(node) {
    auto counted = [](void*, void* self) { ++static_cast<AtkSignalCount*>(self)->m_count; };
    if (m_node) m_handler = atk().connect(m_node.m_object, signal, counted, this, nullptr, 0);
    if (!m_handler) ADD_FAILURE() << "no signal " << signal;
}

// Disconnecting here keeps later emissions from writing into a counter that no longer exists.
AtkSignalCount::~AtkSignalCount() {
    if (m_handler) atk().disconnect(m_node.m_object, m_handler);
}

}  // namespace spmc_test
