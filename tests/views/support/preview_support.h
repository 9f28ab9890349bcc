// The result windows' print previews as the user sees them.
#pragma once

class wxPreviewFrame;
class wxWindow;

namespace preview_test {

// The print preview frame opened from this window, or none.
wxPreviewFrame* previewOf(wxWindow* parent);

// The preview shows its whole page: the frame lies in the screen's work
// area, and its canvas needs no scrolling at a zoom that its list shows (a
// step of 5), while the next step would need it (short of 100 %).
void expectWholePage(wxPreviewFrame* frame);

}  // namespace preview_test
