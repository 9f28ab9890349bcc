// The open dialog of the toolkit's file selector, with a preview pane that
// never opens what is not a regular file.
#pragma once

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

// As the toolkit's wxFileSelector with these settings (the first file type
// whose pattern holds the default extension preselected; the chosen file's
// folder becomes the working folder), an open dialog with a preview pane.
// Returns the chosen path, empty when cancelled.
wxString selectFileWithPreview(wxWindow* parent, const wxString& title, const wxString& defaultExtension,
                               const wxString& wildcard);

// Replaces the toolkit's preview of a dialog made with wxFD_PREVIEW by one
// that shows pictures of regular files only.
void guardFilePreview(wxFileDialog& dialog);
