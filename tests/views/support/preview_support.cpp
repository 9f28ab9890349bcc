/*
 * Test helpers for print previews. previewOf finds the preview frame among a window's direct
 * children. expectWholePage checks three things: the frame fits its display's work area, its
 * canvas needs no scrolling at the current zoom, and the next zoom step up would need scrolling.
 */
#include "views/support/preview_support.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/print.h>

#include <algorithm>

namespace preview_test {

wxPreviewFrame* previewOf(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren())
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(child)) return frame;
    return nullptr;
}

void expectWholePage(wxPreviewFrame* frame) {
    ASSERT_NE(frame, nullptr);
    // GetFromWindow gives -1 when the frame is on no display, and the clamp then checks against
    // the first display instead.
    const wxRect area = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(frame)))).GetClientArea();
    const wxRect shown = frame->GetScreenRect();
    EXPECT_TRUE(area.Contains(shown)) << "frame at " << shown.x << "," << shown.y << " size " << shown.width << "x"
                                      << shown.height << ", work area " << area.width << "x" << area.height;
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    wxWindow* canvas = preview->GetCanvas();
    // The sizes are read again on each call, so the check sees each zoom change that SetZoom makes
    // below.
    const auto scrolls = [canvas] {
        const wxSize page = canvas->GetVirtualSize(), visible = canvas->GetClientSize();
        return page.x > visible.x || page.y > visible.y;
    };
    const int zoom = preview->GetZoom();
    EXPECT_FALSE(scrolls()) << "zoom " << zoom << ", canvas " << canvas->GetClientSize().x << "x"
                            << canvas->GetClientSize().y;
    EXPECT_EQ(zoom % 5, 0);
    EXPECT_EQ(frame->GetControlBar()->GetZoomControl(), zoom);
    // At 100 % or more no larger step is tried. Otherwise the zoom is restored afterwards so the
    // preview is left as it was found.
    if (zoom < 100) {
        preview->SetZoom(zoom + 5);
        EXPECT_TRUE(scrolls()) << "zoom " << zoom + 5 << " shows the whole page too";
        preview->SetZoom(zoom);
    }
}

}  // namespace preview_test
