#include "desktop_open.h"

#include <wx/log.h>
#include <wx/utils.h>

bool openWithDesktop(const wxString& path) {
    // A name that starts with "-" would be taken as an option.
    const wxString argument = path.StartsWith("-") ? "./" + path : path;
    const wxScopedCharBuffer bytes = argument.fn_str();
    const char* argv[] = {"xdg-open", bytes.data(), nullptr};
    wxLogNull quiet;  // a missing opener is no error of the caller's
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}
