#include "views/support/spmc_gui_support.h"

#include "MirsaDiagram1.h"
#include "MirsaMakros.h"
#include "views/spmc_plot.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <wxMathPlot/mathplot.h>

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

}  // namespace spmc_test
