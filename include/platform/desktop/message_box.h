// The program's message box: modal, one OK button, centred, no parent window,
// the toolkit's information icon. The box keeps to a share of the screen's
// work area and shows the whole text, wrapped (a long path too) and, where
// even that is too tall, scrolled.
#pragma once

#include <wx/string.h>

void showMessage(const wxString& text, const wxString& caption = "Message");
