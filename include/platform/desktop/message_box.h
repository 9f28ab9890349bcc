// The program's message box: modal, one OK button, centred, no parent window,
// the toolkit's information icon.
#pragma once

#include <wx/string.h>

void showMessage(const wxString& text, const wxString& caption = "Message");
