#include "screen_fit.h"

#include "message_box.h"

#include <wx/display.h>
#include <wx/print.h>

#include <algorithm>

wxSize workArea(const wxWindow* window) {
    const int display = wxDisplay::GetFromWindow(window);
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea().GetSize();
}

namespace {

// The largest zoom of the preview's list (10 % to 100 % in steps of 5) at
// which the canvas shows the whole page without scrolling.
void fitPreviewZoom(wxPrintPreview& preview, wxPreviewFrame& frame) {
    wxPrintout* printout = preview.GetPrintout();
    wxWindow* canvas = preview.GetCanvas();
    if (!printout || !canvas) return;
    int mmWide = 0, mmHigh = 0, ppiX = 0, ppiY = 0;
    printout->GetPageSizeMM(&mmWide, &mmHigh);
    printout->GetPPIScreen(&ppiX, &ppiY);
    if (mmWide <= 0 || mmHigh <= 0 || ppiX <= 0 || ppiY <= 0) return;
    // The page alone bounds the zoom, in the canvas without its scroll bars.
    // With the canvas's margins around it, it fits at that zoom or a step or
    // two below, as the canvas's scrollable area then says (a new zoom only
    // sets it; the page is drawn when shown).
    const wxSize room = canvas->GetSize();
    const double whole = 100 * std::min(room.x / (mmWide / 25.4 * ppiX), room.y / (mmHigh / 25.4 * ppiY));
    int zoom = std::clamp(static_cast<int>(whole) / 5 * 5, 10, 100);
    const auto fits = [canvas] {
        const wxSize page = canvas->GetVirtualSize(), shown = canvas->GetClientSize();
        return page.x <= shown.x && page.y <= shown.y;
    };
    preview.SetZoom(zoom);
    while (zoom > 10 && !fits()) preview.SetZoom(zoom -= 5);
    if (frame.GetControlBar()) frame.GetControlBar()->SetZoomControl(zoom);
}

}  // namespace

void openPrintPreview(wxPrintPreview* preview, wxWindow* parent, const wxString& title) {
    if (!preview->IsOk()) {
        delete preview;
        showMessage("There was a problem previewing.\nPerhaps your current printer is not set correctly?",
                    "Previewing");
        return;
    }
    auto* frame = new wxPreviewFrame(preview, parent, title, wxPoint(100, 100), wxSize(600, 650),
                                     wxDEFAULT_FRAME_STYLE);
    frame->Initialize();
    // Sized, centred and zoomed as it will show: GTK would widen it to its
    // control bar, and a window manager keep it within the screen, only
    // once it is shown.
    wxSize size = frame->GetSize();
    size.IncTo(frame->GetMinSize());
    size.DecTo(workArea(parent));
    frame->SetSize(size);
    frame->Layout();
    frame->Centre(wxBOTH);
    fitPreviewZoom(*preview, *frame);
    frame->Show(true);
}
