#include "views/support/spmc_gui_support.h"

#include "MirsaDiagram1.h"
#include "MirsaMakros.h"
#include "spmc_plot.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <wxMathPlot/mathplot.h>

#include <dlfcn.h>

namespace spmc_test {

void toggleMenuCheck(wxFrame* frame, int id) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    item->Check(!item->IsChecked());
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(item->IsChecked() ? 1 : 0);
    frame->ProcessWindowEvent(event);
}

void chooseTemperature(MirsaDia1Frame* frame, int index) {
    frame->mCombo_Results->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_COMBO_RESULTS_DIAGR1);
    event.SetEventObject(frame->mCombo_Results);
    event.SetInt(index);
    frame->mCombo_Results->ProcessWindowEvent(event);
}

void pressEvaluate(MirsaDia1Frame* frame) {
    wxCommandEvent event(wxEVT_BUTTON, ID_BUT_EVALUATE_DIAGR1);
    event.SetEventObject(frame->mBut_Evaluate);
    frame->mBut_Evaluate->ProcessWindowEvent(event);
}

wxImage renderPlot(SpmcPlotWindow* plot, int width, int height, bool antialias) {
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        if (!antialias && dc.GetGraphicsContext()) dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE);
        plot->DrawInto(dc, width, height);
    }
    return bitmap.ConvertToImage();
}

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

bool isRed(const wxImage& image, wxPoint p) {
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) return false;
    return image.GetRed(p.x, p.y) > 200 && image.GetGreen(p.x, p.y) < 60 && image.GetBlue(p.x, p.y) < 60;
}

void deletePending() {
    for (int i = 0; i < 3; ++i) wxTheApp->ProcessIdle();
}

namespace {

// ATK comes with the toolkit; its functions are looked up by name, so the
// tests need no GTK or ATK headers.
template <typename Function>
Function atk(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

Accessible accessibleOf(void* gtkWidget, const std::string& childRole) {
    static const auto accessible = atk<void* (*)(void*)>("gtk_widget_get_accessible");
    static const auto count = atk<int (*)(void*)>("atk_object_get_n_accessible_children");
    static const auto child = atk<void* (*)(void*, int)>("atk_object_ref_accessible_child");
    static const auto name = atk<const char* (*)(void*)>("atk_object_get_name");
    static const auto role = atk<int (*)(void*)>("atk_object_get_role");
    static const auto roleName = atk<const char* (*)(int)>("atk_role_get_name");
    static const auto unref = atk<void (*)(void*)>("g_object_unref");
    Accessible out;
    if (!accessible || !count || !child || !name || !role || !roleName || !unref || !gtkWidget) return out;
    void* object = accessible(gtkWidget);
    if (!object) return out;
    out.role = roleName(role(object));
    out.childCount = count(object);
    for (int i = 0; i < out.childCount; ++i) {
        void* c = child(object, i);
        if (!c) continue;
        if (roleName(role(c)) == childRole) out.children.push_back(name(c) ? name(c) : "");
        unref(c);
    }
    return out;
}

}  // namespace spmc_test
