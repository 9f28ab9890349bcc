// Hands a document to the desktop to be shown by its viewer.
#pragma once

#include <wx/string.h>

// Starts the desktop's opener (xdg-open) with the path as its one argument,
// without a shell and without waiting for it. Returns whether it could be
// started; callers that must not report the outcome ignore it.
bool openWithDesktop(const wxString& path);
