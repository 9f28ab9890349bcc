// What GTK itself holds for a window, where the toolkit has no call of its own.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace workbench_test {

// The window is on screen. The toolkit may hold a frame back until the window
// manager has told it the size of its decorations; until then the frame
// counts as shown but is not mapped.
bool gtkMapped(wxWindow* window);

// The title of a top-level window as its title bar shows it; empty while the
// window has no GTK window yet.
wxString gtkTitle(wxWindow* window);

// Answers a dialog of GTK's own as a click on one of its buttons would.
constexpr int GTK_RESPONSE_OK = -5;
void gtkDialogResponse(wxWindow* dialog, int response);

}  // namespace workbench_test
