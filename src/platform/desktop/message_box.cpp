#include "message_box.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

// The native GTK box leaves its title bar empty whenever the caption is the
// toolkit's default one, "Message" (GTK's guidelines want message boxes
// untitled); the toolkit's generic box shows every caption.
void showMessage(const wxString& text, const wxString& caption) {
    wxGenericMessageDialog box(nullptr, text, caption, wxOK | wxCENTRE | wxICON_INFORMATION);
    box.ShowModal();
}
