#include "gtk_window.h"

#include <wx/window.h>

#include <dlfcn.h>

namespace workbench_test {

namespace {

// GTK is loaded with the toolkit; its functions are looked up by name, so the
// tests need no GTK headers.
template <typename Function>
Function gtkFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

bool gtkMapped(wxWindow* window) {
    static const auto mapped = gtkFunction<int (*)(void*)>("gtk_widget_get_mapped");
    return mapped && window->GetHandle() && mapped(window->GetHandle());
}

wxString gtkTitle(wxWindow* window) {
    static const auto title = gtkFunction<const char* (*)(void*)>("gtk_window_get_title");
    const char* text = title && window->GetHandle() ? title(window->GetHandle()) : nullptr;
    return text ? wxString::FromUTF8(text) : wxString();
}

void gtkDialogResponse(wxWindow* dialog, int response) {
    static const auto respond = gtkFunction<void (*)(void*, int)>("gtk_dialog_response");
    if (respond && dialog->GetHandle()) respond(dialog->GetHandle(), response);
}

}  // namespace workbench_test
