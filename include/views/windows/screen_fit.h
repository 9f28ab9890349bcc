// The result windows on the screen: the room a screen gives them, and their
// print previews opened within it, the whole page in view.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxPrintPreview;
class wxWindow;

// The work area of the screen the window is on (the first screen while it is
// on none).
wxSize workArea(const wxWindow* window);

// A result window's print preview: a frame on the preview, a child of
// parent, 600 by 650 (wider where its control bar needs it, smaller where
// the screen is), centred on parent, at the largest zoom of its list that
// shows the whole page, shown. The frame owns the preview. A preview that
// could not be built is deleted and a box says so.
void openPrintPreview(wxPrintPreview* preview, wxWindow* parent, const wxString& title);
