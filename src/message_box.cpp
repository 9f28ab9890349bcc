/*
 * Shows text in a centred modal box with an OK button.
 */
#include "message_box.h"

#include <wx/msgdlg.h>

void showMessage(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE);
}
